// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every intermediate of the section analysis is evaluated in the x87 80-bit extended format and
// rounded to double only where a value is stored. Where long double is that format (x86) it is
// used as it is; elsewhere SoftExtended computes the same bits in integer arithmetic. Building
// with NECK_SOFT_EXTENDED defined to 1 (the CMake option of that name) takes SoftExtended on x86
// too, so that it is tested against the hardware.
#ifndef NECK_SOFT_EXTENDED
#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
#define NECK_SOFT_EXTENDED 0
#else
#define NECK_SOFT_EXTENDED 1
#endif
#endif

#if NECK_SOFT_EXTENDED

#include "analysis/soft_extended.h"

using Extended = SoftExtended;

// The maths library on Extended, for either type.
namespace extended
{
inline bool isfinite(Extended x)
{
    return x.isFinite();
}
inline bool isnan(Extended x)
{
    return x.isNaN();
}
inline Extended fabs(Extended x)
{
    return x.magnitude();
}
inline Extended copysign(Extended magnitude, Extended sign)
{
    return magnitude.withSignOf(sign);
}
inline Extended round(Extended x)
{
    return x.roundedHalfAway();
}
inline long lround(Extended x)
{
    return static_cast<long>(x.roundedHalfAway());
}
inline Extended fmod(Extended x, Extended y)
{
    return SoftExtended::fmod(x, y);
}
inline Extended sqrt(Extended x)
{
    return SoftExtended::sqrt(x);
}
// These have no integer version here: they are evaluated in the machine's long double, at
// least as precise as double, and rounded back (n-eck-werte's principal axes, arcs and
// pictures; ceil is exact either way).
Extended hypot(Extended x, Extended y);
Extended atan(Extended x);
Extended acos(Extended x);
Extended ceil(Extended x);
Extended atan2(Extended y, Extended x);
Extended cos(Extended x);
Extended sin(Extended x);
} // namespace extended

#else

#include <cmath>

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "long double is not the x87 80-bit format here: build with NECK_SOFT_EXTENDED");

using Extended = long double;

// The maths library on Extended, for either type.
namespace extended
{
inline bool isfinite(Extended x)
{
    return std::isfinite(x);
}
inline bool isnan(Extended x)
{
    return std::isnan(x);
}
inline Extended fabs(Extended x)
{
    return std::fabs(x);
}
inline Extended copysign(Extended magnitude, Extended sign)
{
    return std::copysign(magnitude, sign);
}
inline Extended round(Extended x)
{
    return std::round(x);
}
inline long lround(Extended x)
{
    return std::lround(x);
}
inline Extended fmod(Extended x, Extended y)
{
    return std::fmod(x, y);
}
inline Extended sqrt(Extended x)
{
    return std::sqrt(x);
}
inline Extended hypot(Extended x, Extended y)
{
    return std::hypot(x, y);
}
inline Extended atan(Extended x)
{
    return std::atan(x);
}
inline Extended acos(Extended x)
{
    return std::acos(x);
}
inline Extended ceil(Extended x)
{
    return std::ceil(x);
}
inline Extended atan2(Extended y, Extended x)
{
    return std::atan2(y, x);
}
inline Extended cos(Extended x)
{
    return std::cos(x);
}
inline Extended sin(Extended x)
{
    return std::sin(x);
}
} // namespace extended

#endif

// π in the 80-bit format, correctly rounded, the same bits for either type: the double nearest
// π and the double nearest what it leaves, summed in the 80-bit format. (A long double literal
// is not the 80-bit value where long double is wider.)
inline constexpr Extended kPi = Extended{3.141592653589793} + 1.2246467991473532e-16;
