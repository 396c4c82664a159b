// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/extended.h"

#include <cmath>

// How a value computed in Extended becomes the double that is kept.

// Rounded to the nearest double; adding +0 turns a -0 (a zero sum of a clockwise outline,
// say) into 0 and nothing else.
inline double stored(Extended value)
{
    return static_cast<double>(value) + 0.0;
}

// Rounded outwards, so that a box of these holds what the exact values bound.
inline double below(Extended value)
{
    const double rounded = static_cast<double>(value);
    return rounded > value ? std::nextafter(rounded, -INFINITY) : rounded;
}

inline double above(Extended value)
{
    const double rounded = static_cast<double>(value);
    return rounded < value ? std::nextafter(rounded, INFINITY) : rounded;
}
