// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/outline.h"

#include "drawing/drawing_area.h"
#include "drawing/scaling.h"
#include "drawing/wide_line.h"

#include "analysis/coordinate_read.h"
#include "classlib/base/exceptions.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace
{

// A place near the area reaches the canvas exactly as drawWideLine would hand it over: inside the
// pre-clip box nothing is clipped, and a whole number is its own canvas coordinate.
static_assert(kNearPositionLimit <= kPreClipMargin);

// A corner's place along one axis: a 32-bit whole number when it lies near the area, otherwise
// only the value it comes from. (Plain fields written whole: optionals of long doubles here cost
// more than the rest of the edge through the partial stores they are built from.)
struct Place {
    double value = 0;
    std::int32_t near = 0;
    std::int32_t isNear = 0;
};

// The places of one list's corners. Every corner is read for two edges in a row, and its place
// depends on nothing but its value and MS, so the last one is kept for a value with the same
// bits; the item itself is still read each time.
class AxisPlaces
{
public:
    AxisPlaces(const TStrings &items, double MS, char separator) : read_(items, separator), MS_(MS)
    {
    }

    Place operator()(int index)
    {
        const double value = read_(index);
        if (!known_ ||
            std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(last_.value)) {
            std::int32_t near = 0;
            last_.isNear = nearCornerPosition(value, MS_, near) ? 1 : 0;
            last_.near = near;
            last_.value = value;
            known_ = true;
        }
        return last_;
    }

private:
    CoordinateReader read_;
    double MS_;
    bool known_ = false;
    Place last_;
};

// Edges that join end to end go to the canvas as one polyline: the same pixels as one line per
// edge, for a fraction of the canvas's cost per call. Whatever is collected is drawn before
// anything else is, and also when a read fails, so that the edges before it stay drawn.
class EdgeBatch
{
public:
    explicit EdgeBatch(TCanvas &canvas) : canvas_(canvas) {}
    ~EdgeBatch() { flush(); }
    EdgeBatch(const EdgeBatch &) = delete;
    EdgeBatch &operator=(const EdgeBatch &) = delete;

    void add(TPoint from, TPoint to)
    {
        if (count_ == 0 || count_ == points_.size() || points_[count_ - 1] != from) {
            flush();
            points_[count_++] = from;
        }
        points_[count_++] = to;
    }

    void flush()
    {
        if (count_ >= 2)
            canvas_.PolyLine(std::span<const TPoint>(points_.data(), count_));
        count_ = 0;
    }

private:
    TCanvas &canvas_;
    std::array<TPoint, 512> points_{};
    std::size_t count_ = 0;
};

void drawEdge(EdgeBatch &batch, TCanvas &canvas, double MS, const Place &X1, const Place &Y1,
              const Place &X2, const Place &Y2)
{
    if (X1.isNear & Y1.isNear & X2.isNear & Y2.isNear) {
        batch.add({X1.near, Y1.near}, {X2.near, Y2.near});
        return;
    }
    const std::optional<Extended> x1 = cornerPosition(X1.value, MS);
    const std::optional<Extended> y1 = cornerPosition(Y1.value, MS);
    const std::optional<Extended> x2 = cornerPosition(X2.value, MS);
    const std::optional<Extended> y2 = cornerPosition(Y2.value, MS);
    if (!x1 || !y1 || !x2 || !y2)
        return;
    batch.flush();
    drawWideLine(canvas, {*x1, *y1}, {*x2, *y2});
}

} // namespace

void ZeichneUmriss(TCanvas &canvas, const TStrings &y, const TStrings &z, std::uint16_t Anz,
                   double MS, char separator)
{
    canvas.Pen.Color = kOutlineColor;
    // The edge counter runs up to Anz - 1, which must not be negative.
    if (Anz == 0)
        throw ERangeError();

    AxisPlaces placeY(y, MS, separator);
    AxisPlaces placeZ(z, MS, separator);
    EdgeBatch batch(canvas);
    Place X1, Y1, X2, Y2;
    for (int i = 0; i < Anz; ++i) {
        X1 = placeY(i);
        Y1 = placeZ(i);
        X2 = placeY(i + 1);
        Y2 = placeZ(i + 1);
        drawEdge(batch, canvas, MS, X1, Y1, X2, Y2);
    }
    // (X2, Y2) is still corner Anz.
    X1 = placeY(0);
    Y1 = placeZ(0);
    drawEdge(batch, canvas, MS, X1, Y1, X2, Y2);
}
