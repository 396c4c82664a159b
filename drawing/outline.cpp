#include "drawing/outline.h"

#include "drawing/drawing_area.h"
#include "drawing/scaling.h"
#include "drawing/wide_line.h"

#include "analysis/coordinate_read.h"
#include "classlib/base/exceptions.h"

#include <bit>
#include <cstdint>
#include <optional>

namespace
{

// The places of one list's corners. Every corner is read for two edges in a row, and its place
// depends on nothing but its value and MS, so the last one is kept for a value with the same
// bits; the item itself is still read each time.
class AxisPlaces
{
public:
    AxisPlaces(const TStrings &items, double MS, char separator) : read_(items, separator), MS_(MS)
    {
    }

    std::optional<Extended> operator()(int index)
    {
        const auto bits = std::bit_cast<std::uint64_t>(read_(index));
        if (!known_ || bits != lastBits_) {
            lastPlace_ = cornerPosition(std::bit_cast<double>(bits), MS_);
            lastBits_ = bits;
            known_ = true;
        }
        return lastPlace_;
    }

private:
    CoordinateReader read_;
    double MS_;
    bool known_ = false;
    std::uint64_t lastBits_ = 0;
    std::optional<Extended> lastPlace_;
};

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

    AxisPlaces placeY(y, MS, separator);
    AxisPlaces placeZ(z, MS, separator);
    std::optional<Extended> X1, Y1, X2, Y2;
    for (int i = 0; i < Anz; ++i) {
        X1 = placeY(i);
        Y1 = placeZ(i);
        X2 = placeY(i + 1);
        Y2 = placeZ(i + 1);
        drawEdge(canvas, X1, Y1, X2, Y2);
    }
    // (X2, Y2) is still corner Anz.
    X1 = placeY(0);
    Y1 = placeZ(0);
    drawEdge(canvas, X1, Y1, X2, Y2);
}
