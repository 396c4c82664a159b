// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/types.h"

#include <QImage>
#include <QRect>

#include <optional>
#include <span>

// The canvas's drawing on a picture of several device pixels per window unit (a screen's device
// pixel ratio of 2 or more), rasterised at the device's resolution rather than drawn at one
// pixel per unit and blown up.
//
// Everything is given in window units as on a picture of one pixel per unit, with the same
// meaning: the picture is `scale` times as wide and high, each window pixel a block of `scale`
// by `scale` device pixels, and a clip rectangle or a box covers the blocks of its window
// pixels. A line runs between the centres of its end pixels' blocks and is one window unit wide
// (`scale` device pixels across its major axis, which is x when both extents are equal), with the
// blocks of its end pixels fully covered; at every device column (or row) its pixels are those
// nearest to the exact line, a half going upwards, so that at a scale of 1 it is exactly the
// canvas's own line. Points far outside the picture are allowed.
class DeviceRaster
{
public:
    // `image` must be scale times the window units wide and high, with 32-bit pixels (RGB32 or
    // ARGB32); `clip` in window units.
    DeviceRaster(QImage &image, int scale, const std::optional<TRect> &clip);

    // The rectangle of window pixels that changed, in Qt's y-down window units; empty when none.
    QRect Lines(std::span<const TPoint> points, TColor colour);
    QRect Box(const TRect &box, TColor colour);

private:
    struct Span {
        long long first;
        long long last;
        bool empty() const { return first > last; }
    };
    template <bool xMajor> void line(TPoint a, TPoint b);
    void put(long long x, long long y);
    void touch(long long x, long long y);
    QRect changed() const;

    QImage &image_;
    int scale_;
    Span x_;
    Span y_;
    uchar *bits_;
    qsizetype bytesPerLine_;
    std::uint32_t argb_ = 0;
    bool touched_ = false;
    long long left_ = 0, right_ = 0, bottom_ = 0, top_ = 0;
};

// The whole device pixels per window unit for a device pixel ratio: the ratio rounded, at least
// 1 (a ratio of 1.25 draws at one pixel per unit, 1.5 at two, and Qt scales the rest).
int DeviceScaleFor(qreal devicePixelRatio);
// That of a picture's device pixel ratio.
int DeviceScaleOf(const QImage &image);
