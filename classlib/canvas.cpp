// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/canvas.h"

#include "classlib/colour.h"
#include "classlib/device_raster.h"
#include "classlib/inside_lines.h"
#include "classlib/y_up.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

// Lines and fills write straight into the image's 32-bit pixels: a QPainter line costs about
// ten times as much as the loops below, and a picture of 65,536 edges is drawn often. A line
// inside the drawable bounds takes a plain Bresenham loop; one that must be clipped takes the
// general rule of drawLine, which gives the same pixels for the part inside.

namespace
{

using Int64 = std::int64_t;
using Int128 = __int128;

// A closed range of canvas coordinates; empty when first > last.
struct Range {
    Int64 first;
    Int64 last;
    bool empty() const { return first > last; }
    bool contains(Int64 v) const { return first <= v && v <= last; }
};

struct Bounds {
    Range x;
    Range y;
    bool empty() const { return x.empty() || y.empty(); }
    bool contains(TPoint p) const { return x.contains(p.X) && y.contains(p.Y); }
};

Range intersect(Range a, Range b)
{
    return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

Range spanOf(std::int32_t a, std::int32_t b)
{
    return {std::min<Int64>(a, b), std::max<Int64>(a, b)};
}

Int128 floorDiv(Int128 num, Int128 den) // den > 0
{
    Int128 q = num / den;
    if (num % den != 0 && num < 0)
        --q;
    return q;
}

bool isFastFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Collects the touched pixels' bounding box in canvas coordinates.
struct Touched {
    Int64 left = 1, right = 0, bottom = 1, top = 0;
    bool any() const { return left <= right; }
    void add(Int64 x, Int64 y)
    {
        if (!any()) {
            left = right = x;
            bottom = top = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

// Writes pixels in canvas coordinates (y up) into an image, opaque in one colour.
class PixelWriter
{
public:
    // `bits`, `bytesPerLine` and `height` are the image's; fast: 32-bit pixels.
    PixelWriter(QImage &image, uchar *bits, qsizetype bytesPerLine, int height, bool fast,
                TColor color)
        : image_(image), argb_(OpaqueArgb(color)), fast_(fast), height_(height), bits_(bits),
          bytesPerLine_(bytesPerLine)
    {
    }

    void plot(Int64 x, Int64 y)
    {
        const int column = static_cast<int>(x);
        const int row = flippedRow(static_cast<int>(y), height_);
        if (fast_)
            rowPointer(row)[column] = argb_;
        else
            image_.setPixelColor(column, row, QColor::fromRgb(argb_));
    }

    // The box from (left, bottom) to (right, top). The first row is filled pixel by pixel and
    // copied into the others: the library's copy uses vector stores, which the plain loop does
    // not get at -O2, and clearing the drawing area is most of a small run's time.
    void box(Int64 bottom, Int64 top, Int64 left, Int64 right)
    {
        if (!fast_) {
            for (Int64 y = bottom; y <= top; ++y)
                for (Int64 x = left; x <= right; ++x)
                    image_.setPixelColor(static_cast<int>(x),
                                         flippedRow(static_cast<int>(y), height_),
                                         QColor::fromRgb(argb_));
            return;
        }
        std::uint32_t *first = rowPointer(flippedRow(static_cast<int>(bottom), height_)) + left;
        std::fill(first, first + (right - left + 1), argb_);
        const auto bytes = static_cast<std::size_t>(right - left + 1) * sizeof(std::uint32_t);
        for (Int64 y = bottom + 1; y <= top; ++y)
            std::memcpy(rowPointer(flippedRow(static_cast<int>(y), height_)) + left, first, bytes);
    }

private:
    std::uint32_t *rowPointer(int row)
    {
        return reinterpret_cast<std::uint32_t *>(bits_ +
                                                 static_cast<qsizetype>(row) * bytesPerLine_);
    }

    QImage &image_;
    std::uint32_t argb_;
    bool fast_;
    int height_;
    uchar *bits_;
    qsizetype bytesPerLine_;
};

// The pixels of the line from `a` to `b`: one per step along the major axis (the one with the
// larger extent; x when both are equal), the minor coordinate nearest to the exact line, a half
// going upwards: minor = a.minor + floor((2 * i * dMinor + |dMajor|) / (2 * |dMajor|)) at step i.
// Only the steps whose major coordinate lies in `bounds` are visited, so a line whose ends lie
// far outside costs no more than one across the image.
template <bool xMajor>
void drawLine(TPoint a, TPoint b, const Bounds &bounds, PixelWriter &pixels, Touched &touched)
{
    // A copy of its own: through the caller's, every pixel written might be one of the writer's
    // fields, to be read anew at the next pixel.
    PixelWriter writer = pixels;
    const Int64 major0 = xMajor ? a.X : a.Y;
    const Int64 minor0 = xMajor ? a.Y : a.X;
    const Int64 dMajor = xMajor ? Int64{b.X} - a.X : Int64{b.Y} - a.Y;
    const Int64 dMinor = xMajor ? Int64{b.Y} - a.Y : Int64{b.X} - a.X;
    const Range majorBounds = xMajor ? bounds.x : bounds.y;
    const Range minorBounds = xMajor ? bounds.y : bounds.x;

    const Int64 step = dMajor < 0 ? -1 : 1;
    const Int64 length = dMajor < 0 ? -dMajor : dMajor;
    // Steps i with major0 + step * i inside the bounds.
    Range steps = step > 0 ? Range{majorBounds.first - major0, majorBounds.last - major0}
                           : Range{major0 - majorBounds.last, major0 - majorBounds.first};
    steps = intersect(steps, {0, length});
    if (steps.empty())
        return;

    if (length == 0) { // a single point
        if (minorBounds.contains(minor0)) {
            writer.plot(major0, minor0);
            touched.add(major0, minor0);
        }
        return;
    }

    // Exact start, then Bresenham's increments: the remainder stays in [0, den).
    const Int64 den = 2 * length;
    const Int128 num = Int128{2} * steps.first * dMinor + length;
    const Int128 quotient = floorDiv(num, den);
    Int64 offset = static_cast<Int64>(quotient);
    Int64 remainder = static_cast<Int64>(num - quotient * den);
    const Int64 increment = 2 * dMinor;

    // Both coordinates are monotonic along the line, so its first and last drawn pixels span
    // everything it touched. They are kept as steps and offsets, which stay in registers.
    Int64 firstStep = -1, firstOffset = 0, lastStep = -1, lastOffset = 0;
    for (Int64 i = steps.first; i <= steps.last; ++i) {
        const Int64 minor = minor0 + offset;
        if (minorBounds.contains(minor)) {
            const Int64 major = major0 + step * i;
            writer.plot(xMajor ? major : minor, xMajor ? minor : major);
            if (firstStep < 0) {
                firstStep = i;
                firstOffset = offset;
            }
            lastStep = i;
            lastOffset = offset;
        }
        remainder += increment;
        if (remainder >= den) {
            remainder -= den;
            ++offset;
        } else if (remainder < 0) {
            remainder += den;
            --offset;
        }
    }
    if (firstStep < 0)
        return;
    for (const auto &[i, o] : {std::pair{firstStep, firstOffset}, {lastStep, lastOffset}}) {
        const Int64 major = major0 + step * i;
        const Int64 minor = minor0 + o;
        touched.add(xMajor ? major : minor, xMajor ? minor : major);
    }
}

QRect toImageRect(const Touched &touched, int imageHeight)
{
    const int left = static_cast<int>(touched.left);
    const int right = static_cast<int>(touched.right);
    const int top = flippedRow(static_cast<int>(touched.top), imageHeight);
    const int bottom = flippedRow(static_cast<int>(touched.bottom), imageHeight);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

Bounds drawableBounds(int width, int height, const std::optional<TRect> &clip)
{
    Bounds bounds{{0, Int64{width} - 1}, {0, Int64{height} - 1}};
    if (clip) {
        bounds.x = intersect(bounds.x, spanOf(clip->Left, clip->Right));
        bounds.y = intersect(bounds.y, spanOf(clip->Bottom, clip->Top));
    }
    return bounds;
}

void drawAnyLine(TPoint from, TPoint to, const Bounds &bounds, PixelWriter &writer,
                 Touched &touched)
{
    const Int64 dx = Int64{to.X} - from.X;
    const Int64 dy = Int64{to.Y} - from.Y;
    if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy))
        drawLine<true>(from, to, bounds, writer, touched);
    else
        drawLine<false>(from, to, bounds, writer, touched);
}

} // namespace

TCanvas::TCanvas(QImage *image, ChangedCallback changed)
    : image_(image), changed_(std::move(changed))
{
}

const TCanvas::Surface &TCanvas::refreshSurface()
{
    uchar *const bits = image_->bits();
    Surface image{image_->cacheKey(),
                  image_->devicePixelRatio(),
                  image_->format(),
                  bits,
                  image_->bytesPerLine(),
                  image_->width(),
                  image_->height(),
                  DeviceScaleOf(*image_),
                  isFastFormat(image_->format())};
    if (image.fast && bits) {
        image.pixelsPerLine = image.bytesPerLine / static_cast<qsizetype>(sizeof(std::uint32_t));
        image.bottomRow = reinterpret_cast<std::uint32_t *>(
            bits + static_cast<qsizetype>(flippedRow(0, image.height)) * image.bytesPerLine);
    }
    const Bounds bounds = drawableBounds(image.width, image.height, clip_);
    std::tie(image.left, image.right, image.bottom, image.top) =
        std::tuple{bounds.x.first, bounds.x.last, bounds.y.first, bounds.y.last};
    surface_ = image;
    return surface_;
}

void TCanvas::PolyLine(std::span<const TPoint> points)
{
    if (points.size() < 2)
        return;
    const Surface &image = surface();
    if (image.scale > 1) {
        report(DeviceRaster(*image_, image.scale, clip_).Lines(points, Pen.Color));
        return;
    }
    const Bounds bounds{{image.left, image.right}, {image.bottom, image.top}};
    if (bounds.empty())
        return;
    PixelWriter writer(*image_, image.bits, image.bytesPerLine, image.height, image.fast,
                       Pen.Color);
    Touched touched;
    if (!image.fast) {
        for (std::size_t i = 1; i < points.size(); ++i)
            drawAnyLine(points[i - 1], points[i], bounds, writer, touched);
        if (touched.any() && changed_)
            changed_(toImageRect(touched, image.height));
        return;
    }
    // The common case, lines inside: no clipping, and their ends span what they touch.
    const InsideLines inside(image.bottomRow, image.pixelsPerLine, OpaqueArgb(Pen.Color));
    const InsideLines::Box box{image.left, image.right, image.bottom, image.top};
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (image.drawable(points[i - 1])) {
            const std::size_t first = i;
            i = inside.run(points, first, box);
            if (i > first) {
                const InsideLines::Span drawn = InsideLines::spanOf(points, first - 1, i);
                touched.add(drawn.left, drawn.bottom);
                touched.add(drawn.right, drawn.top);
            }
        }
        if (i < points.size())
            drawAnyLine(points[i - 1], points[i], bounds, writer, touched);
    }
    if (touched.any() && changed_)
        changed_(toImageRect(touched, image.height));
}

void TCanvas::lineAnywhere(TPoint from, TPoint to)
{
    const TPoint points[] = {from, to};
    PolyLine(points);
}

void TCanvas::FillRect(const TRect &rect)
{
    const Surface &image = surface();
    if (image.scale > 1) {
        report(DeviceRaster(*image_, image.scale, clip_).Box(rect, Brush.Color));
        return;
    }
    Bounds bounds = drawableBounds(image.width, image.height, clip_);
    bounds.x = intersect(bounds.x, spanOf(rect.Left, rect.Right));
    bounds.y = intersect(bounds.y, spanOf(rect.Bottom, rect.Top));
    if (bounds.empty())
        return;
    PixelWriter writer(*image_, image.bits, image.bytesPerLine, image.height, image.fast,
                       Brush.Color);
    writer.box(bounds.y.first, bounds.y.last, bounds.x.first, bounds.x.last);
    Touched touched;
    touched.add(bounds.x.first, bounds.y.first);
    touched.add(bounds.x.last, bounds.y.last);
    if (changed_)
        changed_(toImageRect(touched, image.height));
}

void TCanvas::SetClipRect(std::optional<TRect> clip)
{
    clip_ = clip;
    surface_.key = -1; // what may be drawn is read anew
}

void TCanvas::report(const QRect &changed)
{
    if (!changed.isEmpty() && changed_)
        changed_(changed);
}

TColor TCanvas::Pixel(int x, int y) const
{
    const int scale = DeviceScaleOf(*image_);
    const int height = image_->height() / scale;
    const int row = flippedRow(y, height);
    if (x < 0 || x >= image_->width() / scale || row < 0 || row >= height)
        return clBlack;
    return static_cast<TColor>(image_->pixel(x * scale, row * scale) & 0xFFFFFFu);
}
