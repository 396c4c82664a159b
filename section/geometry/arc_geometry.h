// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/extended.h"
#include "section/geometry/bulge_ring.h"

#include <cmath>

// One edge of a bulge ring in 80 bits: from (y1, z1) to (y2, z2), straight or a circular arc.
struct ArcEdge {
    Extended y1 = 0, z1 = 0, y2 = 0, z2 = 0;
    Extended bulge = 0;

    bool straight() const { return bulge == 0; }
    Extended chordLength() const;
    // The unit normal of the chord towards the arc: to the right of the direction of travel
    // for a positive bulge, to the left for a negative one.
    Extended normalY() const;
    Extended normalZ() const;
    // The half angle phi of the arc, 2 atan |bulge|, its cosine, the radius and the centre.
    Extended cosHalfAngle() const;
    Extended radius() const;
    Extended centreY() const;
    Extended centreZ() const;
};

// Edge i of a ring, from corner i to corner i + 1 (the last back to the first).
ArcEdge edgeOf(const BulgeRing &ring, std::size_t i);

// Whether (y, z) lies strictly between the arc and its chord; false for a straight edge.
bool insideSegment(const ArcEdge &edge, Extended y, Extended z);

// The length of (dy, dz). The 80-bit range holds the square of any double, so no scaling is
// needed, and the square root of the sum costs a fraction of std::hypot's long double code.
inline Extended length(Extended dy, Extended dz)
{
    return extended::sqrt(dy * dy + dz * dz);
}
