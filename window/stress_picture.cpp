// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/stress_picture.h"

#include <QPainter>
#include <QSvgRenderer>

#include <utility>

QImage renderedSvg(const std::string &svg, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    if (!renderer.isValid())
        return image;
    const QSize fitted = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF((size.width() - fitted.width()) / 2.0,
                                             (size.height() - fitted.height()) / 2.0),
                                     fitted));
    return image;
}

StressPictureBox::StressPictureBox(QWidget *parent) : QWidget(parent)
{
    setFixedSize(Width, Height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::white);
}

void StressPictureBox::SetImage(QImage image)
{
    image_ = std::move(image);
    update();
}

void StressPictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, image_);
}
