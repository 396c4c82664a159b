#include "drawing/wide_line.h"

#include <cmath>
#include <cstdint>

namespace
{

// Inside kPreClipBox the value is finite and small, so the conversion is defined.
TPoint toCanvasPoint(WidePoint p)
{
    return {static_cast<std::int32_t>(std::lround(p.X)),
            static_cast<std::int32_t>(std::lround(p.Y))};
}

} // namespace

void drawWideLine(TCanvas &canvas, WidePoint from, WidePoint to)
{
    const auto clipped = clipSegment(from, to, kPreClipBox);
    if (!clipped)
        return;
    canvas.Line(toCanvasPoint(clipped->first), toCanvasPoint(clipped->second));
}
