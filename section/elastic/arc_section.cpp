// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/elastic/arc_section.h"

#include "section/geometry/arc_geometry.h"
#include "section/geometry/circular_segment.h"
#include "section/geometry/compensated_sum.h"
#include "section/geometry/stored_double.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{

struct RingSums {
    CompensatedSum A, Su, Sv, Iuu, Ivv, Iuv;

    AreaIntegrals value() const
    {
        return {A.value(), Su.value(), Sv.value(), Iuu.value(), Ivv.value(), Iuv.value()};
    }
};

// The chord's shoelace terms, as section_values.cpp sums a polygon's edges.
void addChord(RingSums &sums, Extended u1, Extended v1, Extended u2, Extended v2)
{
    const Extended c = u1 * v2 - u2 * v1;
    sums.A.add(c / 2);
    sums.Su.add(c * (u1 + u2) / 6);
    sums.Sv.add(c * (v1 + v2) / 6);
    sums.Iuu.add(c * (u1 * u1 + u1 * u2 + u2 * u2) / 12);
    sums.Ivv.add(c * (v1 * v1 + v1 * v2 + v2 * v2) / 12);
    sums.Iuv.add(c * ((2 * u1 + u2) * v1 + (u1 + 2 * u2) * v2) / 24);
}

// The segment between the chord (u1, v1) -> (u2, v2) and its arc. A point of the segment is
// m + s e + t n, m the chord's middle, e its direction and n the normal towards the arc, all
// per unit of the chord length c; the unit segment's integrals scale by powers of c, which
// the components of the chord (du, dv) = c e carry without a square root.
void addSegment(RingSums &sums, Extended u1, Extended v1, Extended u2, Extended v2, double bulge)
{
    const SegmentIntegrals unit = unitSegment(bulge);
    // A positive bulge puts the arc to the right of the chord: outside a counter-clockwise
    // ring, so its segment counts with the ring's own sign.
    const Extended sign = bulge < 0 ? -1 : 1;
    const Extended du = u2 - u1;
    const Extended dv = v2 - v1;
    const Extended c2 = du * du + dv * dv;
    const Extended mu = (u1 + u2) / 2;
    const Extended mv = (v1 + v2) / 2;
    // n c = (dv, -du) for an arc on the right, the opposite for one on the left.
    const Extended nu = sign * dv;
    const Extended nv = -sign * du;
    const Extended area = c2 * unit.area;
    const Extended t = c2 * unit.t;   // times n c
    const Extended ss = c2 * unit.ss; // times (e c)(e c)
    const Extended tt = c2 * unit.tt; // times (n c)(n c)
    sums.A.add(sign * area);
    sums.Su.add(sign * (mu * area + nu * t));
    sums.Sv.add(sign * (mv * area + nv * t));
    sums.Iuu.add(sign * (mu * mu * area + du * du * ss + nu * nu * tt + 2 * mu * nu * t));
    sums.Ivv.add(sign * (mv * mv * area + dv * dv * ss + nv * nv * tt + 2 * mv * nv * t));
    sums.Iuv.add(sign * (mu * mv * area + du * dv * ss + nu * nv * tt + (mu * nv + mv * nu) * t));
}

SectionBox unite(const SectionBox &a, const SectionBox &b)
{
    return {std::min(a.yMin, b.yMin), std::max(a.yMax, b.yMax), std::min(a.zMin, b.zMin),
            std::max(a.zMax, b.zMax)};
}

} // namespace

AreaIntegrals ringIntegrals(const BulgeRing &ring, double refY, double refZ)
{
    RingSums sums;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const BulgeVertex &from = ring[i];
        const BulgeVertex &to = ring[i + 1 < ring.size() ? i + 1 : 0];
        const Extended u1 = Extended{from.y} - refY;
        const Extended v1 = Extended{from.z} - refZ;
        const Extended u2 = Extended{to.y} - refY;
        const Extended v2 = Extended{to.z} - refZ;
        addChord(sums, u1, v1, u2, v2);
        if (from.bulge != 0)
            addSegment(sums, u1, v1, u2, v2, from.bulge);
    }
    return sums.value();
}

SectionBox ringBox(const BulgeRing &ring)
{
    // The box is rounded outwards, so that it holds the arcs.
    SectionBox box = boxAround(ring);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const ArcEdge edge = edgeOf(ring, i);
        if (edge.straight())
            continue;
        // The point of the circle farthest in a direction w lies on the arc when w is closer
        // to the normal towards the arc than the arc's ends are: w . n > cos phi.
        const Extended cosPhi = edge.cosHalfAngle();
        const Extended R = edge.radius();
        const Extended cy = edge.centreY();
        const Extended cz = edge.centreZ();
        const Extended ny = edge.normalY();
        const Extended nz = edge.normalZ();
        if (ny > cosPhi)
            box.yMax = std::max(box.yMax, above(cy + R));
        if (-ny > cosPhi)
            box.yMin = std::min(box.yMin, below(cy - R));
        if (nz > cosPhi)
            box.zMax = std::max(box.zMax, above(cz + R));
        if (-nz > cosPhi)
            box.zMin = std::min(box.zMin, below(cz - R));
    }
    return box;
}

bool insideRing(const BulgeRing &ring, Extended y, Extended z)
{
    bool inside = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const ArcEdge edge = edgeOf(ring, i);
        // Crossings of the ray from (y, z) to the right with the chord polygon.
        if ((edge.z1 > z) != (edge.z2 > z)) {
            const Extended crossingY =
                edge.y1 + (z - edge.z1) * (edge.y2 - edge.y1) / (edge.z2 - edge.z1);
            if (crossingY > y)
                inside = !inside;
        }
        if (insideSegment(edge, y, z))
            inside = !inside;
    }
    return inside;
}

namespace
{

Extended distanceToChord(const ArcEdge &edge, Extended y, Extended z)
{
    const Extended dy = edge.y2 - edge.y1;
    const Extended dz = edge.z2 - edge.z1;
    const Extended along = std::clamp(
        ((y - edge.y1) * dy + (z - edge.z1) * dz) / (dy * dy + dz * dz), Extended{0}, Extended{1});
    return length(y - (edge.y1 + along * dy), z - (edge.z1 + along * dz));
}

// A point of `ring` to decide with whether it lies inside `other`. insideRing adds the
// chord polygon and the segments, both of which a point on a chord of `other` straddles
// (the corners of two concentric circles lie on each other's chords), so of a few corners
// and arc middles of `ring` the one farthest from the chords of `other` is taken.
std::pair<Extended, Extended> probePoint(const BulgeRing &ring, const BulgeRing &other)
{
    constexpr std::size_t kCandidateEdges = 8;
    const std::size_t step = std::max<std::size_t>(1, ring.size() / kCandidateEdges);
    std::pair<Extended, Extended> best{ring[0].y, ring[0].z};
    Extended bestClearance = -1;
    for (std::size_t i = 0; i < ring.size(); i += step) {
        const ArcEdge edge = edgeOf(ring, i);
        std::vector<std::pair<Extended, Extended>> points = {{edge.y1, edge.z1}};
        if (!edge.straight()) {
            const Extended sagitta = edge.chordLength() * unitSagitta(ring[i].bulge);
            points.push_back({(edge.y1 + edge.y2) / 2 + edge.normalY() * sagitta,
                              (edge.z1 + edge.z2) / 2 + edge.normalZ() * sagitta});
        }
        for (const auto &[y, z] : points) {
            Extended clearance = INFINITY;
            for (std::size_t j = 0; j < other.size(); ++j)
                clearance = std::min(clearance, distanceToChord(edgeOf(other, j), y, z));
            if (clearance > bestClearance) {
                bestClearance = clearance;
                best = {y, z};
            }
        }
    }
    return best;
}

} // namespace

std::vector<std::size_t> nestingDepths(const std::vector<BulgeRing> &rings)
{
    std::vector<SectionBox> boxes;
    for (const BulgeRing &ring : rings)
        boxes.push_back(ringBox(ring));
    std::vector<std::size_t> depths(rings.size(), 0);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        for (std::size_t j = 0; j < rings.size(); ++j) {
            const bool boxInside = boxes[i].yMin >= boxes[j].yMin &&
                                   boxes[i].yMax <= boxes[j].yMax &&
                                   boxes[i].zMin >= boxes[j].zMin && boxes[i].zMax <= boxes[j].zMax;
            if (i == j || !boxInside)
                continue;
            const auto [y, z] = probePoint(rings[i], rings[j]);
            if (insideRing(rings[j], y, z))
                ++depths[i];
        }
    }
    return depths;
}

SectionValues arcSectionValues(const std::vector<BulgeRing> &rings)
{
    std::vector<bool> holes;
    for (const std::size_t depth : nestingDepths(rings))
        holes.push_back(depth % 2 == 1);
    return arcSectionValues(rings, holes);
}

double arcPerimeter(const std::vector<BulgeRing> &rings)
{
    CompensatedSum length;
    for (const BulgeRing &ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const BulgeVertex &from = ring[i];
            const BulgeVertex &to = ring[i + 1 < ring.size() ? i + 1 : 0];
            // The 80-bit exponent range holds the square of every difference of doubles.
            const Extended dy = Extended{to.y} - from.y;
            const Extended dz = Extended{to.z} - from.z;
            const Extended chord = extended::sqrt(dy * dy + dz * dz);
            const Extended b = extended::fabs(Extended{from.bulge});
            length.add(b == 0 ? chord : chord * (1 + b * b) * extended::atan(b) / b);
        }
    }
    return static_cast<double>(length.value()) + 0.0;
}

SectionValues arcSectionValues(const std::vector<BulgeRing> &rings, const std::vector<bool> &holes)
{
    SectionBox box = ringBox(rings[0]);
    std::size_t corners = 0;
    for (const BulgeRing &ring : rings) {
        box = unite(box, ringBox(ring));
        corners += ring.size();
    }
    const double refY = box.middleY();
    const double refZ = box.middleZ();

    CompensatedSum A, Su, Sv, Iuu, Ivv, Iuv;
    bool firstCounterClockwise = true;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const AreaIntegrals ring = ringIntegrals(rings[i], refY, refZ);
        const bool counterClockwise = !(ring.A < 0);
        if (i == 0)
            firstCounterClockwise = counterClockwise;
        const bool hole = holes[i];
        const Extended sign = (counterClockwise ? 1 : -1) * (hole ? -1 : 1);
        A.add(sign * ring.A);
        Su.add(sign * ring.Su);
        Sv.add(sign * ring.Sv);
        Iuu.add(sign * ring.Iuu);
        Ivv.add(sign * ring.Ivv);
        Iuv.add(sign * ring.Iuv);
    }
    const AreaIntegrals section{A.value(),   Su.value(),  Sv.value(),
                                Iuu.value(), Ivv.value(), Iuv.value()};
    SectionValues values = valuesFromIntegrals(section, refY, refZ, box);
    values.corners = corners;
    values.rings = rings.size();
    values.holes = static_cast<std::size_t>(std::count(holes.begin(), holes.end(), true));
    values.counterClockwise = firstCounterClockwise;
    return values;
}

std::vector<Corner> polygonised(const BulgeRing &ring, double tolerance)
{
    std::vector<Corner> corners;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        corners.push_back({ring[i].y, ring[i].z});
        const ArcEdge edge = edgeOf(ring, i);
        if (edge.straight())
            continue;
        const Extended R = edge.radius();
        const Extended phi = 2 * extended::atan(extended::fabs(edge.bulge));
        // A chord spanning 2 a of the arc stands R (1 - cos a) from it; no chord spans more
        // than a quarter circle, so that a circle keeps its area's sign.
        const Extended cosine = std::clamp(1 - Extended{tolerance} / R, Extended{-1}, Extended{1});
        const Extended largest = std::min(extended::acos(cosine), kPi / 4);
        const Extended wanted = extended::ceil(phi / largest);
        const std::size_t chords =
            !(wanted >= 1) ? 1
            : wanted >= kMaxChordsPerArc
                ? kMaxChordsPerArc
                : static_cast<std::size_t>(static_cast<std::int64_t>(wanted));
        const Extended cy = edge.centreY();
        const Extended cz = edge.centreZ();
        const Extended start = extended::atan2(edge.z1 - cz, edge.y1 - cy);
        // Counter-clockwise for a positive bulge.
        const Extended turn = (edge.bulge < 0 ? -2 : 2) * phi;
        for (std::size_t k = 1; k < chords; ++k) {
            const Extended angle = start + turn * static_cast<Extended>(k) / chords;
            corners.push_back({static_cast<double>(cy + R * extended::cos(angle)),
                               static_cast<double>(cz + R * extended::sin(angle))});
        }
    }
    return corners;
}
