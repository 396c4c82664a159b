// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIconEngine>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QString>

#include <utility>

// An icon drawn as pixels for one size and scalable for every other: the pixel picture where it
// fits exactly, so that it looks as drawn on a screen of one device pixel per unit, and the
// scalable picture (an SVG file or resource of the same design) rendered at the size asked for
// elsewhere, such as twice the size on a screen of device pixel ratio 2. The SVG is read only
// when another size is first asked for.
class ScalableIconEngine : public QIconEngine
{
public:
    ScalableIconEngine(QImage pixels, QString scalablePath)
        : pixels_(std::move(pixels)), scalablePath_(std::move(scalablePath))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    // `size` in device pixels.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    // The pixel picture's size, and its multiple for the application's device pixel ratio.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override { return new ScalableIconEngine(*this); }
    bool isNull() override { return pixels_.isNull(); }

private:
    QImage picture(const QSize &size) const;

    QImage pixels_;
    QString scalablePath_;
    QMap<std::pair<int, int>, QPixmap> made_; // by (width * 8 + mode, height)
};
