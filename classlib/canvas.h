// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/types.h"
#include "classlib/colour.h"
#include "classlib/inside_lines.h"
#include "classlib/y_up.h"

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

struct TPen {
    TColor Color = clBlack; // solid, one unit wide
};

struct TBrush {
    TColor Color = clWhite;
};

// Drawing onto a retained image in the class library's coordinates: origin at the image's
// lower left pixel, y upwards, signed 32-bit points far outside allowed (clipped).
// An operation's result is in the image as soon as it returns; `changed` is told which
// rectangle (in Qt's y-down image coordinates, in window units) to show anew.
//
// An image with a device pixel ratio of 2 or more (DeviceScaleOf) holds that many device pixels
// per window unit; coordinates stay in window units, and lines and boxes are rasterised at the
// device's resolution with the same meaning (DeviceRaster).
class TCanvas
{
public:
    using ChangedCallback = std::function<void(const QRect &imageRect)>;

    TCanvas(QImage *image, ChangedCallback changed);

    TPen Pen;
    TBrush Brush;

    // A straight line from the first point to each next one in the pen colour, end pixels
    // included, not anti-aliased.
    void PolyLine(std::span<const TPoint> points);
    void Line(TPoint from, TPoint to)
    {
        // Inline, as the caller's loop is: a line drawn by itself costs little more than its
        // pixels. One to be clipped, or on another picture, takes the general rule.
        const Surface &image = surface();
        if (!image.fast || image.scale != 1 || !image.drawable(from) || !image.drawable(to)) {
            lineAnywhere(from, to);
            return;
        }
        InsideLines(image.bottomRow, image.pixelsPerLine, OpaqueArgb(Pen.Color)).line(from, to);
        if (changed_)
            changed_(QRect(
                QPoint(std::min(from.X, to.X), flippedRow(std::max(from.Y, to.Y), image.height)),
                QPoint(std::max(from.X, to.X), flippedRow(std::min(from.Y, to.Y), image.height))));
    }
    // Every pixel of the closed box spanned by (Left, Bottom) and (Right, Top), whichever corner
    // is higher or righter, in the brush colour.
    void FillRect(const TRect &rect);

    // While set, every operation is clipped to `clip` as well (a repaint in progress): the closed
    // box of its two corners, like FillRect's.
    void SetClipRect(std::optional<TRect> clip);
    std::optional<TRect> ClipRect() const { return clip_; }

    QImage &Image() { return *image_; }
    const QImage &Image() const { return *image_; }

    // The pixel at (x, y) in canvas coordinates, as 0xRRGGBB (clBlack outside the image); for
    // tests and checks. On a picture of several device pixels per unit, the first device pixel
    // (upper left) of the unit's block.
    TColor Pixel(int x, int y) const;

private:
    // What drawing needs to know of the image. The image's accessors are calls into Qt that
    // would cost more than a short line, so they are read anew only when its cacheKey differs
    // from the one taken right after our last bits() (Qt changes the key with every bits() and
    // every change of the pixels or the size, and for every new image), when its pixel ratio or
    // format changed in place (setDevicePixelRatio and reinterpretAsFormat keep the key), or when
    // the image is shared (a copy made since must not see what is drawn). Drawing itself leaves
    // the key as it is.
    struct Surface {
        qint64 key = -1;
        qreal ratio = 0;
        QImage::Format format = QImage::Format_Invalid;
        uchar *bits = nullptr;
        qsizetype bytesPerLine = 0;
        int width = 0;
        int height = 0;
        int scale = 1;     // device pixels per window unit
        bool fast = false; // 32-bit pixels, written straight into `bits`
        // Those of a fast image: the pixels of canvas row 0 and the pixels from row to row.
        std::uint32_t *bottomRow = nullptr;
        qsizetype pixelsPerLine = 0;
        // What may be drawn: the image within the clip rectangle; empty when left > right or
        // bottom > top.
        std::int64_t left = 0, right = -1, bottom = 0, top = -1;
        bool drawable(TPoint p) const
        {
            return left <= p.X && p.X <= right && bottom <= p.Y && p.Y <= top;
        }
    };
    // Detaches a shared image first, so that what is drawn lands in this image alone.
    const Surface &surface()
    {
        if (image_->cacheKey() == surface_.key && image_->isDetached() &&
            image_->devicePixelRatio() == surface_.ratio && image_->format() == surface_.format)
            return surface_;
        return refreshSurface();
    }
    const Surface &refreshSurface();

    Surface surface_;
    void report(const QRect &changed);
    [[gnu::noinline]] void lineAnywhere(TPoint from, TPoint to);

    QImage *image_;
    ChangedCallback changed_;
    std::optional<TRect> clip_;
};
