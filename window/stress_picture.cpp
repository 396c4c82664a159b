// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/stress_picture.h"

#include <QPainter>
#include <QSvgRenderer>

// Rasterises SVG text into an image of the requested size, using the SVG's own default size for
// its proportions.
QImage renderedSvg(const std::string &svg, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    if (!renderer.isValid())
        return image;
    // A default size of 200 × 100 in a 520 × 360 image becomes 520 × 260, drawn 50 pixels down.
    const QSize fitted = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF((size.width() - fitted.width()) / 2.0,
                                             (size.height() - fitted.height()) / 2.0),
                                     fitted));
    return image;
}
