// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/outline.h"

#include "drawing/drawing_area.h"
#include "drawing/scaling.h"
#include "drawing/wide_line.h"

#include "base/exceptions.h"

#include <array>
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

// The place of a corner along one axis.
Place placeOf(double value, double MS)
{
    Place place;
    place.value = value;
    place.isNear = nearCornerPosition(value, MS, place.near) ? 1 : 0;
    return place;
}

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

void ZeichneUmriss(TCanvas &canvas, CornerColumns &corners, std::uint16_t Anz, double MS)
{
    canvas.Pen.Color = kOutlineColor;
    // The edge counter runs up to Anz - 1, which must not be negative.
    if (Anz == 0)
        throw ERangeError();

    // Each corner is placed once for its two edges. Every item is still read where the edge
    // reads it first, and the columns give a repeated read the same value or error.
    EdgeBatch batch(canvas);
    const Place firstY = placeOf(corners.y(0), MS);
    const Place firstZ = placeOf(corners.z(0), MS);
    Place X1 = firstY, Y1 = firstZ, X2, Y2;
    for (int i = 0; i < Anz; ++i) {
        X2 = placeOf(corners.y(i + 1), MS);
        Y2 = placeOf(corners.z(i + 1), MS);
        drawEdge(batch, canvas, MS, X1, Y1, X2, Y2);
        X1 = X2;
        Y1 = Y2;
    }
    // (X2, Y2) is still corner Anz.
    drawEdge(batch, canvas, MS, firstY, firstZ, X2, Y2);
}
