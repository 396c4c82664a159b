// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/vertex_check.h"

#include "analysis/extended.h"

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

std::uint16_t lastCornerIndex(const CornerColumns &corners)
{
    std::uint16_t anz = low16(corners.countY() - 2);
    // Compared as signed 32-bit numbers: a short z list (count - 2 < 0) always wins, which
    // gives the wrap to 65534 or 65535.
    if (static_cast<std::int32_t>(anz) > corners.countZ() - 2)
        anz = low16(corners.countZ() - 2);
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
    // From 2^52 on every double is whole. Below, adding 2^52 leaves no fraction bits, so the
    // addition itself rounds to the nearest whole number, a half to the even one (the
    // program never leaves the default rounding mode).
    constexpr double kNoFractionBits = 0x1p52;
    const double magnitude = std::fabs(value);
    if (!(magnitude < kNoFractionBits))
        return value;
    return std::copysign((magnitude + kNoFractionBits) - kNoFractionBits, value);
}

void KPruefung(CornerColumns &corners, CheckState &state)
{
    state.Anz = lastCornerIndex(corners);
    // A 32-bit counter, so that Anz = 65535 ends the loop instead of wrapping to 0.
    for (std::uint32_t i = 0; i <= state.Anz; ++i) {
        const int item = static_cast<int>(i);
        raise(state.ymax, roundedCoordinate(corners.y(item)));
        raise(state.zmax, roundedCoordinate(corners.z(item)));
    }
    double ms = state.ymax;
    if (ms < state.zmax)
        ms = state.zmax;
    state.MS = static_cast<double>(static_cast<Extended>(ms) / kDrawingUnits);
}
