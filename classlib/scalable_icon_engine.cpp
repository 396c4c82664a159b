// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/scalable_icon_engine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <cmath>

// Serves an icon from a cache of pixmaps kept by fitted size and mode. paint asks pixmap for
// device pixels; pixmap fits the size to the picture's proportions through actualSize and, when
// the cache has nothing, takes the image from picture and lets the style alter it for modes other
// than Normal. The icon state changes nothing.
void ScalableIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                               QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // A 32 by 32 rect at ratio 2 asks for 64 by 64 pixels, so nothing is scaled up on the screen.
    QPixmap shown = pixmap(rect.size() * ratio, mode, state);
    shown.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, shown);
}

QSize ScalableIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    // A picture of 20 by 10 asked for at 64 by 64 gives 64 by 32.
    return pixels_.size().scaled(size, Qt::KeepAspectRatio);
}

QPixmap ScalableIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const QSize fitted = actualSize(size, mode, state);
    if (fitted.isEmpty())
        return {};
    // QIcon has four modes, numbered below 8, so width and mode never collide: width 32 in mode 1
    // gives 257.
    const std::pair key{fitted.width() * 8 + static_cast<int>(mode), fitted.height()};
    if (const auto found = made_.constFind(key); found != made_.cend())
        return *found;
    QPixmap made = QPixmap::fromImage(picture(fitted));
    if (mode != QIcon::Normal) {
        QStyleOption option;
        option.palette = QApplication::palette();
        made = QApplication::style()->generatedIconPixmap(mode, made, &option);
    }
    made_.insert(key, made);
    return made;
}

QList<QSize> ScalableIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes{pixels_.size()};
    // A fractional ratio is rounded up: at 1.5 the double size is offered.
    const int ratio = static_cast<int>(std::ceil(qApp->devicePixelRatio()));
    if (ratio > 1)
        sizes << pixels_.size() * ratio;
    return sizes;
}

QImage ScalableIconEngine::picture(const QSize &size) const
{
    if (size == pixels_.size())
        return pixels_;
    QSvgRenderer scalable(scalablePath_);
    // Without a readable SVG the icon still appears, as the pixel picture scaled smoothly.
    if (!scalable.isValid())
        return pixels_.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage rendered(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show wherever the SVG draws nothing.
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    scalable.render(&painter, QRectF(QPointF(0, 0), size));
    return rendered;
}
