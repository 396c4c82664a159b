// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/torsion_values.h"

#include <vector>

namespace torsion
{

// The rings in the unit coordinates the mesh is made in: moved by `origin` and divided by
// `scale` so that the corners' bounding box is centred on 0 with a half-diagonal of 1; every
// ring is turned to have the material on its left (outer boundaries counter-clockwise, holes
// clockwise). A section point p is (p - origin) / scale here.
struct PreparedSection {
    std::vector<Ring> rings;
    Point origin{0, 0};
    double scale = 1;
};

// Throws Error for an empty input, a corner that is not finite, a ring with fewer than three
// distinct corners and a ring without area. A repeated corner directly after itself and a
// last corner equal to the first are dropped.
PreparedSection prepareSection(const std::vector<Ring> &rings);

// Twice the area that the ring encloses, positive counter-clockwise, in 80 bits.
long double twiceSignedArea(const Ring &ring);

// Whether the point lies inside the ring, by the even-odd rule: for a point on no ring.
bool pointInRing(const Point &p, const Ring &ring);

// The corners whose material angle exceeds 180°, where the warping function is singular, with
// that angle (radians) and the length of their shorter edge.
struct ReentrantCorner {
    Point at;
    double angle;
    double shorterEdge;
};
std::vector<ReentrantCorner> reentrantCorners(const PreparedSection &section);

} // namespace torsion
