// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/geometry/arc_geometry.h"

#include <cmath>

Extended ArcEdge::chordLength() const
{
    return length(y2 - y1, z2 - z1);
}

Extended ArcEdge::normalY() const
{
    const Extended side = bulge < 0 ? -1 : 1;
    return side * (z2 - z1) / chordLength();
}

Extended ArcEdge::normalZ() const
{
    const Extended side = bulge < 0 ? -1 : 1;
    return -side * (y2 - y1) / chordLength();
}

Extended ArcEdge::cosHalfAngle() const
{
    const Extended b2 = bulge * bulge;
    return (1 - b2) / (1 + b2);
}

Extended ArcEdge::radius() const
{
    // c / (2 sin phi) with sin phi = 2 |b| / (1 + b^2).
    const Extended b = extended::fabs(bulge);
    return chordLength() * (1 + b * b) / (4 * b);
}

// The centre lies on the far side of the chord from the arc, R cos phi from its middle.
Extended ArcEdge::centreY() const
{
    return (y1 + y2) / 2 - normalY() * radius() * cosHalfAngle();
}

Extended ArcEdge::centreZ() const
{
    return (z1 + z2) / 2 - normalZ() * radius() * cosHalfAngle();
}

ArcEdge edgeOf(const BulgeRing &ring, std::size_t i)
{
    const BulgeVertex &from = ring[i];
    const BulgeVertex &to = ring[i + 1 < ring.size() ? i + 1 : 0];
    return {from.y, from.z, to.y, to.z, from.bulge};
}

bool insideSegment(const ArcEdge &edge, Extended y, Extended z)
{
    if (edge.straight())
        return false;
    const Extended towardsArc = (y - (edge.y1 + edge.y2) / 2) * edge.normalY() +
                                (z - (edge.z1 + edge.z2) / 2) * edge.normalZ();
    return towardsArc > 0 && length(y - edge.centreY(), z - edge.centreZ()) < edge.radius();
}
