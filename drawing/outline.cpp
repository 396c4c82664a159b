#include "drawing/outline.h"

#include "drawing/drawing_area.h"
#include "drawing/scaling.h"
#include "drawing/wide_line.h"

#include "analysis/coordinate_read.h"
#include "classlib/base/exceptions.h"

#include <optional>

namespace
{

std::optional<Extended> itemPosition(const TStrings &items, int index, double MS, char separator)
{
    return cornerPosition(readCoordinate(items, index, separator), MS);
}

void drawEdge(TCanvas &canvas, std::optional<Extended> X1, std::optional<Extended> Y1,
              std::optional<Extended> X2, std::optional<Extended> Y2)
{
    if (!X1 || !Y1 || !X2 || !Y2)
        return;
    drawWideLine(canvas, {*X1, *Y1}, {*X2, *Y2});
}

} // namespace

void ZeichneUmriss(TCanvas &canvas, const TStrings &y, const TStrings &z, std::uint16_t Anz,
                   double MS, char separator)
{
    canvas.Pen.Color = kOutlineColor;
    // The edge counter runs up to Anz - 1, which must not be negative.
    if (Anz == 0)
        throw ERangeError();

    std::optional<Extended> X1, Y1, X2, Y2;
    for (int i = 0; i < Anz; ++i) {
        X1 = itemPosition(y, i, MS, separator);
        Y1 = itemPosition(z, i, MS, separator);
        X2 = itemPosition(y, i + 1, MS, separator);
        Y2 = itemPosition(z, i + 1, MS, separator);
        drawEdge(canvas, X1, Y1, X2, Y2);
    }
    // (X2, Y2) is still corner Anz.
    X1 = itemPosition(y, 0, MS, separator);
    Y1 = itemPosition(z, 0, MS, separator);
    drawEdge(canvas, X1, Y1, X2, Y2);
}
