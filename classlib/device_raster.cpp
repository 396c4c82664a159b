// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/device_raster.h"

#include "classlib/colour.h"
#include "classlib/y_up.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

namespace
{

using Int128 = __int128;

Int128 floorDiv(Int128 num, Int128 den) // den > 0
{
    Int128 q = num / den;
    if (num % den != 0 && num < 0)
        --q;
    return q;
}

// The device pixels of the window units `a` to `b` in either order.
std::pair<long long, long long> blocksOf(long long a, long long b, int scale)
{
    return {std::min(a, b) * scale, std::max(a, b) * scale + scale - 1};
}

} // namespace

int DeviceScaleFor(qreal devicePixelRatio)
{
    // Most screens: no rounding call for them.
    if (!(devicePixelRatio >= 1.5))
        return 1;
    return std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
}

int DeviceScaleOf(const QImage &image)
{
    return DeviceScaleFor(image.devicePixelRatio());
}

DeviceRaster::DeviceRaster(QImage &image, int scale, const std::optional<TRect> &clip)
    : image_(image), scale_(scale), x_{0, image.width() - 1LL}, y_{0, image.height() - 1LL},
      bits_(image.bits()), bytesPerLine_(image.bytesPerLine())
{
    if (clip) {
        const auto [left, right] = blocksOf(clip->Left, clip->Right, scale);
        const auto [bottom, top] = blocksOf(clip->Bottom, clip->Top, scale);
        x_ = {std::max(x_.first, left), std::min(x_.last, right)};
        y_ = {std::max(y_.first, bottom), std::min(y_.last, top)};
    }
}

void DeviceRaster::put(long long x, long long y)
{
    const auto row = static_cast<qsizetype>(flippedRow(static_cast<int>(y), image_.height()));
    reinterpret_cast<std::uint32_t *>(bits_ + row * bytesPerLine_)[x] = argb_;
}

void DeviceRaster::touch(long long x, long long y)
{
    if (!touched_) {
        left_ = right_ = x;
        bottom_ = top_ = y;
        touched_ = true;
        return;
    }
    left_ = std::min(left_, x);
    right_ = std::max(right_, x);
    bottom_ = std::min(bottom_, y);
    top_ = std::max(top_, y);
}

QRect DeviceRaster::changed() const
{
    if (!touched_)
        return {};
    const int heightInUnits = image_.height() / scale_;
    const int left = static_cast<int>(left_ / scale_);
    const int right = static_cast<int>(right_ / scale_);
    const int top = flippedRow(static_cast<int>(top_ / scale_), heightInUnits);
    const int bottom = flippedRow(static_cast<int>(bottom_ / scale_), heightInUnits);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// With the ends ordered along the major axis (the rule is the same either way round), device
// column c's centre lies at c + 1/2, window pixel X's block centre at s X + s / 2, and the s
// device rows from floor(y - (s - 1) / 2) on are those nearest the line's height y there:
// row0(c) = s Y1 + floor(((2 c + 1 - 2 s X1 - s) dY + dX) / (2 dX)), the columns beyond an end's
// centre taking that end's height. From one inner column to the next the numerator grows by 2 dY,
// which Bresenham's remainder follows.
template <bool xMajor> void DeviceRaster::line(TPoint a, TPoint b)
{
    long long major1 = xMajor ? a.X : a.Y, minor1 = xMajor ? a.Y : a.X;
    long long major2 = xMajor ? b.X : b.Y, minor2 = xMajor ? b.Y : b.X;
    if (major2 < major1) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const Span majorBounds = xMajor ? x_ : y_;
    const Span minorBounds = xMajor ? y_ : x_;
    const long long s = scale_;
    const long long dMajor = major2 - major1;
    const long long dMinor = minor2 - minor1;
    const long long first = std::max(major1 * s, majorBounds.first);
    const long long last = std::min(major2 * s + s - 1, majorBounds.last);
    if (first > last)
        return;

    const Int128 den = 2 * Int128{dMajor};
    // Twice a column's centre, kept between the two ends' centres.
    const Int128 lowest = 2 * Int128{major1} * s + s;
    const Int128 highest = 2 * Int128{major2} * s + s;
    auto rowOf = [&](Int128 centre2) -> std::pair<long long, long long> {
        if (dMajor == 0)
            return {minor1 * s, 0};
        const Int128 num = (std::clamp(centre2, lowest, highest) - lowest) * dMinor + dMajor;
        const Int128 q = floorDiv(num, den);
        return {static_cast<long long>(minor1 * s + q), static_cast<long long>(num - q * den)};
    };
    auto [row, remainder] = rowOf(2 * Int128{first} + 1);
    const long long step = 2 * dMinor;
    const long long denominator = static_cast<long long>(den);
    // Both coordinates are monotonic along the line: its first and last columns span all it
    // touches.
    bool drawn = false;
    long long firstMajor = 0, firstFrom = 0, firstTo = 0, lastMajor = 0, lastFrom = 0, lastTo = 0;
    // The columns whose centre and whose left neighbour's centre both lie between the ends'
    // centres: there the numerator grows by a whole step. Next to a clamped column, and for a
    // point, the row is worked out afresh.
    auto within = [&](Int128 v) {
        return static_cast<long long>(std::clamp<Int128>(v, first - 1, last + 1));
    };
    const long long stepFirst = dMajor == 0 ? last + 1 : within(-floorDiv(-(lowest + 1), 2));
    const long long stepLast = dMajor == 0 ? first - 1 : within(floorDiv(highest - 1, 2));
    for (long long major = first; major <= last; ++major) {
        if (major != first) {
            if (major < stepFirst || major > stepLast) {
                std::tie(row, remainder) = rowOf(2 * Int128{major} + 1);
            } else {
                remainder += step;
                if (remainder >= denominator) {
                    remainder -= denominator;
                    ++row;
                } else if (remainder < 0) {
                    remainder += denominator;
                    --row;
                }
            }
        }
        const long long from = std::max(row, minorBounds.first);
        const long long to = std::min(row + s - 1, minorBounds.last);
        if (from > to)
            continue;
        for (long long minor = from; minor <= to; ++minor)
            xMajor ? put(major, minor) : put(minor, major);
        if (!drawn) {
            drawn = true;
            std::tie(firstMajor, firstFrom, firstTo) = std::tuple{major, from, to};
        }
        std::tie(lastMajor, lastFrom, lastTo) = std::tuple{major, from, to};
    }
    if (!drawn)
        return;
    for (const auto &[major, minor] : {std::pair{firstMajor, firstFrom},
                                       {firstMajor, firstTo},
                                       {lastMajor, lastFrom},
                                       {lastMajor, lastTo}})
        xMajor ? touch(major, minor) : touch(minor, major);
}

QRect DeviceRaster::Lines(std::span<const TPoint> points, TColor colour)
{
    if (x_.empty() || y_.empty() || points.size() < 2)
        return {};
    argb_ = OpaqueArgb(colour);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TPoint a = points[i - 1];
        const TPoint b = points[i];
        const long long dx = std::llabs(static_cast<long long>(b.X) - a.X);
        const long long dy = std::llabs(static_cast<long long>(b.Y) - a.Y);
        if (dx >= dy)
            line<true>(a, b);
        else
            line<false>(a, b);
    }
    return changed();
}

QRect DeviceRaster::Box(const TRect &box, TColor colour)
{
    const auto [left, right] = blocksOf(box.Left, box.Right, scale_);
    const auto [bottom, top] = blocksOf(box.Bottom, box.Top, scale_);
    const Span x{std::max(x_.first, left), std::min(x_.last, right)};
    const Span y{std::max(y_.first, bottom), std::min(y_.last, top)};
    if (x.empty() || y.empty())
        return {};
    argb_ = OpaqueArgb(colour);
    for (long long row = y.first; row <= y.last; ++row) {
        auto *pixels = reinterpret_cast<std::uint32_t *>(
            bits_ + static_cast<qsizetype>(flippedRow(static_cast<int>(row), image_.height())) *
                        bytesPerLine_);
        std::fill(pixels + x.first, pixels + x.last + 1, argb_);
    }
    touch(x.first, y.first);
    touch(x.last, y.last);
    return changed();
}
