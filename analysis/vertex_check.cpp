#include "analysis/vertex_check.h"

#include "analysis/extended.h"
#include "analysis/number_text.h"
#include "analysis/real_text.h"

#include <cmath>
#include <cstdint>

namespace
{

constexpr Extended kDrawingUnits = 400;

// The low 16 bits of a signed 32-bit count, as the corner index is stored.
std::uint16_t low16(std::int32_t value)
{
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

std::uint16_t lastCornerIndex(const TStrings &y, const TStrings &z)
{
    std::uint16_t anz = low16(y.Count() - 2);
    // Compared as signed 32-bit numbers: a short z list (count - 2 < 0) always wins, which
    // gives the wrap to 65534 or 65535.
    if (static_cast<std::int32_t>(anz) > z.Count() - 2)
        anz = low16(z.Count() - 2);
    return anz;
}

void raise(double &maximum, double rounded)
{
    if (rounded > maximum)
        maximum = rounded;
}

} // namespace

double roundedCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    const double nearest = std::round(value); // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2 * std::round(value / 2); // a half goes to the even neighbour
    return nearest;
}

CheckCaptions KPruefung(const TStrings &y, const TStrings &z, char separator, CheckState &state)
{
    state.Anz = lastCornerIndex(y, z);
    // A 32-bit counter, so that Anz = 65535 ends the loop instead of wrapping to 0.
    for (std::uint32_t i = 0; i <= state.Anz; ++i) {
        const int item = static_cast<int>(i);
        raise(state.ymax, roundedCoordinate(parseReal(y.Get(item), separator)));
        raise(state.zmax, roundedCoordinate(parseReal(z.Get(item), separator)));
    }
    double ms = state.ymax;
    if (ms < state.zmax)
        ms = state.zmax;
    state.MS = static_cast<double>(static_cast<Extended>(ms) / kDrawingUnits);
    return {numberText(state.MS, separator),
            "Iyz= " + numberText(static_cast<double>(state.Anz) + 1, separator)};
}
