// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/bulge_ring.h"

#include <cmath>

// Rings with arcs that several tests take.

// The bulge of a quarter circle, tan(pi / 8).
inline const double kQuarterBulge = std::tan(std::atan(1.0) / 2);

// A circle as two half circles, counter-clockwise or clockwise.
inline BulgeRing circle(double cy, double cz, double r, bool counterClockwise = true)
{
    const double b = counterClockwise ? 1 : -1;
    return {{cy - r, cz, b}, {cy + r, cz, b}};
}

// An L of legs 8 and 10, 1 thick, with a fillet of radius 1 in its inner corner: a clockwise
// quarter circle round (2, 2), bulging into the corner.
inline BulgeRing filletedL()
{
    return {{0, 0, 0}, {8, 0, 0},  {8, 1, 0}, {2, 1, -kQuarterBulge},
            {1, 2, 0}, {1, 10, 0}, {0, 10, 0}};
}

// A quadrilateral whose top edge is an arc far beyond a half circle (bulge 3), tilted.
inline BulgeRing keyhole()
{
    return {{0, 0, 0}, {0.6, 0.2, 0}, {1.2, 2.5, 3.0}, {-0.4, 2.9, 0}};
}
