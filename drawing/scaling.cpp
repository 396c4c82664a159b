#include "drawing/scaling.h"

#include <cmath>

namespace
{

std::optional<Extended> quotient(double c, double MS)
{
    const Extended q = static_cast<Extended>(c) / static_cast<Extended>(MS);
    if (!std::isfinite(q))
        return std::nullopt;
    return q;
}

} // namespace

std::optional<Extended> cornerPosition(double c, double MS)
{
    const std::optional<Extended> q = quotient(c, MS);
    if (!q)
        return std::nullopt;
    Extended rounded = std::round(*q); // halves away from zero
    // q - rounded is exact (both lie on q's grid or a finer one), so a half is recognised exactly.
    if (std::fabs(*q - rounded) == 0.5L && std::fmod(rounded, 2.0L) != 0.0L)
        rounded -= std::copysign(1.0L, *q);
    return rounded;
}

std::optional<Extended> centroidPosition(double c, double MS)
{
    const std::optional<Extended> q = quotient(c, MS);
    if (!q)
        return std::nullopt;
    return std::round(*q);
}
