// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/extended.h"

#include <cstdint>
#include <optional>

// Drawing positions of section coordinates. The quotient c / MS is evaluated in 80 bits like every
// other expression of the program (a corner at 30.195 with MS = 0.11 lands on 275, where a 64-bit
// quotient would give 274). A position is a whole number kept as an Extended, signed and
// unbounded: a corner far off the area, or left of or below it, keeps its true place, so that
// lines to it run in their true direction. Nothing is wrapped or saturated.
//
// Not finite (MS = 0, a NaN or an infinite coordinate): no position; whatever would be drawn to
// it is left out.

// A corner of the outline: rounded to the nearest whole number, halves to the even neighbour
// (2.5 gives 2, 3.5 gives 4, -2.5 gives -2), independent of the floating-point rounding mode.
std::optional<Extended> cornerPosition(double c, double MS);

// The centroid marker: rounded to the nearest whole number, halves away from zero (2.5 gives 3,
// -2.5 gives -3).
std::optional<Extended> centroidPosition(double c, double MS);

// cornerPosition(c, MS) as a 32-bit integer, when it lies within kNearPositionLimit of 0 on
// either side (the common case): true and `position` set. False when it lies farther off or has
// no position. (Plain values: an optional here costs more than the computation, through the
// partial stores it is built from.)
inline constexpr std::int32_t kNearPositionLimit = 1 << 24;
bool nearCornerPosition(double c, double MS, std::int32_t &position);
