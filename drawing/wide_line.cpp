// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/wide_line.h"

#include <cmath>
#include <cstdint>

namespace
{

// Inside kPreClipBox the value is finite and small, so the conversions are defined. Nearly every
// end is a corner's place, a whole number that the double and the 32-bit integer hold exactly;
// only a clipped end needs the rounding.
std::int32_t toCanvasCoordinate(Extended v)
{
    const auto whole = static_cast<std::int32_t>(static_cast<double>(v));
    if (static_cast<Extended>(whole) == v)
        return whole;
    return static_cast<std::int32_t>(extended::lround(v));
}

TPoint toCanvasPoint(WidePoint p)
{
    return {toCanvasCoordinate(p.X), toCanvasCoordinate(p.Y)};
}

} // namespace

void drawWideLine(TCanvas &canvas, WidePoint from, WidePoint to)
{
    const auto clipped = clipSegment(from, to, kPreClipBox);
    if (!clipped)
        return;
    canvas.Line(toCanvasPoint(clipped->first), toCanvasPoint(clipped->second));
}
