// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/scaling.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

std::optional<Extended> quotient(double c, double MS)
{
    const Extended q = static_cast<Extended>(c) / static_cast<Extended>(MS);
    if (!extended::isfinite(q))
        return std::nullopt;
    return q;
}

// Halves to even for |q| < 2^52 without a call into the maths library, which would cost more than
// all the rest of placing and drawing an edge. Every rounding is monotonic and the whole numbers
// next to q are exact doubles, so the truncated double of q lies between floor(q) and ceil(q)
// and the fraction below lies in (-1, 1); each difference is exact (q and its whole neighbours
// share q's grid). Neither the rounding mode nor the double's rounding changes the result.
Extended nearestEven(Extended q)
{
    auto whole = static_cast<std::int64_t>(static_cast<double>(q));
    Extended fraction = q - static_cast<Extended>(whole);
    if (fraction < 0) {
        --whole;
        fraction += 1;
    }
    if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0))
        ++whole;
    return static_cast<Extended>(whole);
}

// No answer from nearestFromDouble.
constexpr std::int64_t kNoWhole = std::numeric_limits<std::int64_t>::min();

// The corner rule from the quotient in double, when that is sure to round like the 80-bit one:
// both are the exact quotient c / MS correctly rounded (the double to within 2^-22 below 2^31, in
// any rounding mode), so away from a half they have the same nearest whole number. Near a half,
// and for a quotient too large or not finite in double, the answer is kNoWhole.
std::int64_t nearestFromDouble(double c, double MS)
{
    constexpr double kLimit = 0x1p31;
    constexpr double kMargin = 0x1p-12;
    const double q = c / MS;
    if (!(std::fabs(q) < kLimit))
        return kNoWhole;
    auto whole = static_cast<std::int64_t>(q); // toward zero
    double fraction = q - static_cast<double>(whole);
    if (fraction < 0) {
        --whole;
        fraction += 1;
    }
    if (std::fabs(fraction - 0.5) <= kMargin)
        return kNoWhole;
    return whole + static_cast<std::int64_t>(fraction > 0.5);
}

} // namespace

std::optional<Extended> cornerPosition(double c, double MS)
{
    if (const std::int64_t whole = nearestFromDouble(c, MS); whole != kNoWhole)
        return static_cast<Extended>(whole);
    const std::optional<Extended> q = quotient(c, MS);
    if (!q)
        return std::nullopt;
    if (extended::fabs(*q) < 0x1p52)
        return nearestEven(*q);
    Extended rounded = extended::round(*q); // halves away from zero
    // q - rounded is exact (both lie on q's grid or a finer one), so a half is recognised exactly.
    if (extended::fabs(*q - rounded) == 0.5 && extended::fmod(rounded, 2) != 0)
        rounded -= extended::copysign(1, *q);
    return rounded;
}

bool nearCornerPosition(double c, double MS, std::int32_t &position)
{
    std::int64_t whole = nearestFromDouble(c, MS);
    if (whole == kNoWhole) {
        const std::optional<Extended> place = cornerPosition(c, MS);
        if (!place || !(extended::fabs(*place) <= kNearPositionLimit))
            return false;
        whole = static_cast<std::int64_t>(*place);
    }
    if (whole < -kNearPositionLimit || whole > kNearPositionLimit)
        return false;
    position = static_cast<std::int32_t>(whole);
    return true;
}

std::optional<Extended> centroidPosition(double c, double MS)
{
    const std::optional<Extended> q = quotient(c, MS);
    if (!q)
        return std::nullopt;
    return extended::round(*q);
}
