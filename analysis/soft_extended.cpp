// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/soft_extended.h"

#include <algorithm>

SoftExtended SoftExtended::fmod(SoftExtended x, SoftExtended y)
{
    if (x.isNaN() || y.isNaN())
        return propagatedNaN(x, y);
    if (x.isInfinite() || y.isZero())
        return defaultNaN();
    if (y.isInfinite() || x.isZero() || x.magnitude() < y.magnitude())
        return x;
    // Canonical values have their last significand bit at 2^(field - kBias - 63), denormals
    // (field 0) at the place of field 1. |x| >= |y| puts x's last bit at or above y's, so the
    // remainder is (x's significand * 2^places) mod y's significand, at y's last place.
    const int xField = std::max(x.exponentField(), 1);
    const int yField = std::max(y.exponentField(), 1);
    Wide remainder = x.significand_ % y.significand_;
    for (int places = xField - yField; places > 0;) {
        const int step = std::min(places, 64);
        remainder = (remainder << step) % y.significand_;
        places -= step;
    }
    if (remainder == 0)
        return zero(x.isNegative());
    const int shift = leadingZeros(remainder);
    // Exact: the remainder is below y and on y's grid, so no rounding happens here.
    return rounded(x.isNegative(), yField + 64 - shift, remainder << shift);
}

SoftExtended SoftExtended::sqrt(SoftExtended x)
{
    if (x.isNaN())
        return quiet(x);
    if (x.isZero())
        return x; // -0 stays -0
    if (x.isNegative())
        return defaultNaN();
    if (x.isInfinite())
        return x;
    const Unpacked u = x.unpacked();
    const int power = u.exponent - kBias;
    const int odd = power & 1;
    // With an even power left over, the root of the significand scaled to [2^126, 2^128) has
    // 64 bits and the integer bit at power / 2.
    const Wide scaled = Wide{u.significand} << (63 + odd);
    std::uint64_t root = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const std::uint64_t candidate = root | (std::uint64_t{1} << bit);
        if (Wide{candidate} * candidate <= scaled)
            root = candidate;
    }
    // The root lies above root + 1/2 exactly when scaled - root^2 > root; it is never a half.
    if (scaled - Wide{root} * root > root)
        ++root; // cannot carry out: the root is below 2^64 - 1/2
    return fromBits(static_cast<std::uint16_t>(kBias + (power - odd) / 2), root);
}
