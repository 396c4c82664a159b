// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

// A corner of a ring whose edges may be circular arcs, as CAD programs store them: the corner
// (y, z) and the bulge of the edge that starts here and runs to the next corner (the last
// one back to the first).
//
// The bulge is tan(theta / 4), theta the angle the arc turns through, positive when the arc
// runs counter-clockwise round its centre from this corner to the next, so that it lies to
// the right of the chord; 0 for a straight edge. |bulge| = 1 is a half circle, |bulge| < 1 a
// smaller arc, |bulge| > 1 a larger one. A full circle is two corners at the ends of a
// diameter with bulge 1 each.
struct BulgeVertex {
    double y = 0;
    double z = 0;
    double bulge = 0;
    friend bool operator==(const BulgeVertex &, const BulgeVertex &) = default;
};

// A closed ring, either direction round. Two corners suffice when at least one edge is an
// arc. No two consecutive corners are equal.
using BulgeRing = std::vector<BulgeVertex>;
