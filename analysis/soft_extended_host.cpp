// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/extended.h"

#if NECK_SOFT_EXTENDED

#include <cmath>

namespace
{

// Exact where long double has 64 significand bits or more: the value's significand split into
// two doubles, put together there and scaled by its power of two.
long double toHost(Extended x)
{
    if (!x.isFinite() || x.isZero())
        return static_cast<long double>(static_cast<double>(x));
    const int power = (x.signExponent() & SoftExtended::kExponentMask) - SoftExtended::kBias;
    const Extended scaled = SoftExtended::scaled(x, -power);
    const auto high = static_cast<double>(scaled);
    const auto low = static_cast<double>(scaled - high);
    return std::ldexp(static_cast<long double>(high) + static_cast<long double>(low), power);
}

Extended fromHost(long double x)
{
    if (!std::isfinite(x) || x == 0)
        return static_cast<double>(x);
    int power = 0;
    const long double fraction = std::frexp(x, &power);
    const auto high = static_cast<double>(fraction);
    const auto low = static_cast<double>(fraction - static_cast<long double>(high));
    return SoftExtended::scaled(Extended{high} + low, power);
}

} // namespace

namespace extended
{
Extended hypot(Extended x, Extended y)
{
    return fromHost(std::hypot(toHost(x), toHost(y)));
}
Extended atan(Extended x)
{
    return fromHost(std::atan(toHost(x)));
}
Extended acos(Extended x)
{
    return fromHost(std::acos(toHost(x)));
}
// Exact: the whole number is the same in either format.
Extended ceil(Extended x)
{
    return fromHost(std::ceil(toHost(x)));
}
Extended atan2(Extended y, Extended x)
{
    return fromHost(std::atan2(toHost(y), toHost(x)));
}
Extended cos(Extended x)
{
    return fromHost(std::cos(toHost(x)));
}
Extended sin(Extended x)
{
    return fromHost(std::sin(toHost(x)));
}
} // namespace extended

#endif
