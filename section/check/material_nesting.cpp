// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/material_nesting.h"

#include "section/check/crossing_sweep.h"
#include "section/check/edge_contact.h"
#include "section/check/outline_check.h"
#include "section/check/ring_nesting.h"
#include "section/geometry/orientation.h"
#include "section/geometry/section_box.h"
#include "section/text/section_error.h"
#include "section/text/value_text.h"

#include <algorithm>
#include <string>

namespace
{

// Where a point lies against a ring: -1 outside, 0 on one of its edges, +1 inside.
int sideOf(const Corner &point, std::span<const Corner> ring)
{
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Corner &p = ring[i];
        const Corner &q = ring[i + 1 < n ? i + 1 : 0];
        // A zero orientation only puts the point on the edge's endless line; the box limits it to
        // the edge itself, ends included. For an edge from (0, 0) to (4, 0), the point (5, 0)
        // passes the first test and fails at 5 <= 4.
        if (orientation(p, q, point) == 0 && std::min(p.y, q.y) <= point.y &&
            point.y <= std::max(p.y, q.y) && std::min(p.z, q.z) <= point.z &&
            point.z <= std::max(p.z, q.z))
            return 0;
    }
    // Only points off every edge get here, so how insideRing treats the outline itself does not
    // matter.
    return insideRing(point, ring) ? 1 : -1;
}

Corner middle(const Corner &a, const Corner &b)
{
    // Halved before adding, since the sum of two huge coordinates could overflow: 1e308 and
    // 1.2e308 give 1.1e308 this way and infinity the other.
    return {a.y / 2 + b.y / 2, a.z / 2 + b.z / 2};
}

bool boxesOverlap(const SectionBox &a, const SectionBox &b)
{
    // Boxes that merely share a border count as overlapping, so a touching pair still goes to the
    // exact test.
    return a.yMin <= b.yMax && b.yMin <= a.yMax && a.zMin <= b.zMax && b.zMin <= a.zMax;
}

std::string ringName(std::size_t ring)
{
    // Rings and corners are numbered from 0 in the code and from 1 in messages.
    return "ring " + std::to_string(ring + 1);
}

// Here e is a corner number over all rings, not one within its ring, and it indexes input.lines as
// well.
std::string edgeName(const CornerInput &input, const Rings &rings, std::size_t e)
{
    auto corner = [&](std::size_t i) {
        return "corner " + std::to_string(i + 1) + " (line " + std::to_string(input.lines[i]) + ')';
    };
    return "the edge from " + corner(e) + " to " + corner(rings.next(e));
}

// Edges that cross at a point inside both, not along a line.
bool crossProperly(const Corner &a, const Corner &b, const Corner &c, const Corner &d)
{
    // A negative product needs strictly opposite signs. A corner touching the other edge, or edges
    // on one line, gives 0 and is no crossing.
    return orientation(a, b, c) * orientation(a, b, d) < 0 &&
           orientation(c, d, a) * orientation(c, d, b) < 0;
}

// The sides against `outer` of the pieces of inner's edges between outer's corners on them:
// bit 0 set for a piece inside, bit 1 for one outside; the first piece inside in `inside`.
unsigned pieceSides(std::span<const Corner> inner, std::span<const Corner> outer, Corner &inside)
{
    // The result 3 means that inner runs on both sides of outer. Pieces lying along outer's
    // outline set no bit, and `inside` stays untouched unless bit 0 is set.
    unsigned sides = 0;
    const std::size_t n = inner.size();
    // Once proper crossings are ruled out, an edge can change sides only at a corner of outer
    // lying on it, so the middle of a piece speaks for the whole piece. An edge from (0, 0) to (6,
    // 0) with outer corners at 2 and 4 is probed at 1, 3 and 5.
    std::vector<Corner> cuts;
    for (std::size_t i = 0; i < n; ++i) {
        const Corner a = inner[i];
        const Corner b = inner[i + 1 < n ? i + 1 : 0];
        cuts.assign({a, b});
        for (const Corner &c : outer) {
            if (orientation(a, b, c) == 0 && std::min(a.y, b.y) <= c.y &&
                c.y <= std::max(a.y, b.y) && std::min(a.z, b.z) <= c.z && c.z <= std::max(a.z, b.z))
                cuts.push_back(c);
        }
        // On one line the sweep order runs steadily from end to end, so neighbours in the sorted
        // list bound a piece whichever way the edge points.
        std::sort(cuts.begin(), cuts.end(),
                  [](const Corner &p, const Corner &q) { return sweepsBefore(p, q); });
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            // A corner of outer that coincides with a or b leaves a piece of no length, which has
            // no side.
            if (cuts[k] == cuts[k + 1])
                continue;
            const Corner m = middle(cuts[k], cuts[k + 1]);
            const int side = sideOf(m, outer);
            if (side > 0 && (sides & 1u) == 0)
                inside = m;
            sides |= side > 0 ? 1u : side < 0 ? 2u : 0u;
        }
    }
    return sides;
}

// Two rings of different materials: apart or nested, touching allowed.
void rejectOverlap(const CornerInput &input, const Rings &rings, std::size_t r, std::size_t s)
{
    const auto overlap = findOverlap(rings.ring(r), rings.ring(s));
    if (!overlap)
        return;
    const std::string both = ringName(r) + " and " + ringName(s);
    switch (overlap->kind) {
    case Overlap::Kind::Cross: {
        // findOverlap numbers edges within each ring, while the messages and contactPoint need
        // numbers over all rings: edge 2 of a ring that begins at corner 4 is edge 6.
        const std::size_t e = rings.begin(r) + overlap->firstEdge;
        const std::size_t f = rings.begin(s) + overlap->secondEdge;
        throw SectionError(both + " overlap: " + edgeName(input, rings, e) + " and " +
                           edgeName(input, rings, f) + " cross at " +
                           pointText(contactPoint(rings, e, f)));
    }
    case Overlap::Kind::Inside:
        throw SectionError(both + " overlap at " + pointText(overlap->point));
    case Overlap::Kind::Same:
        break;
    }
    throw SectionError(both + " have the same outline");
}

// The rings of one material and the holes, checked by the sweep with their own numbers.
void rejectCrossingWithin(const CornerInput &input, const Rings &rings,
                          const std::vector<std::size_t> &chosen)
{
    // Only corners and ring starts are copied. The line numbers stay with the input, so a crossing
    // must be reported against the input and not against this part.
    CornerInput part;
    std::vector<std::size_t> from; // the input's corner of each of the part's corners
    for (const std::size_t r : chosen) {
        part.ringStarts.push_back(part.corners.size());
        for (std::size_t i = rings.begin(r); i < rings.end(r); ++i) {
            part.corners.push_back(input.corners[i]);
            from.push_back(i);
        }
    }
    if (const auto crossing = findCrossing(ringsOf(part))) {
        Crossing inInput = *crossing;
        // With rings 0 and 2 chosen out of rings of four corners, the part's edge 5 is the input's
        // edge 9.
        inInput.firstEdge = from[crossing->firstEdge];
        inInput.secondEdge = from[crossing->secondEdge];
        // A Crossing has its lower edge number first; this keeps that true for any order of the
        // chosen rings.
        if (inInput.firstEdge > inInput.secondEdge)
            std::swap(inInput.firstEdge, inInput.secondEdge);
        rejectCrossingAt(input, inInput);
    }
}

} // namespace

// Looks for a proper crossing among all pairs of edges first, then compares the sides of the
// pieces of each ring. Rings that are apart, nested or only touching give nothing.
std::optional<Overlap> findOverlap(std::span<const Corner> a, std::span<const Corner> b)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    for (std::size_t e = 0; e < n; ++e) {
        for (std::size_t f = 0; f < m; ++f) {
            const Corner &p = a[e];
            const Corner &q = a[e + 1 < n ? e + 1 : 0];
            const Corner &c = b[f];
            const Corner &d = b[f + 1 < m ? f + 1 : 0];
            if (crossProperly(p, q, c, d)) {
                // Where the edges cross, rounded: p + t (q - p) with t from the areas that c d
                // makes with p and with q.
                const Extended atP = orientationValue(c, d, p);
                // The two areas have strictly opposite signs here, so the divisor cannot be zero:
                // areas of 2 and -6 give t = 2 / 8 = 0.25.
                const Extended t = atP / (atP - orientationValue(c, d, q));
                const Corner at{static_cast<double>(p.y + t * (Extended{q.y} - p.y)),
                                static_cast<double>(p.z + t * (Extended{q.z} - p.z))};
                return Overlap{Overlap::Kind::Cross, at, e, f};
            }
        }
    }
    Corner inA;
    Corner inB;
    // This must follow the loop above, because pieceSides relies on there being no proper
    // crossing. What is left to find is a ring that passes into the other through a corner or
    // along an edge.
    const unsigned aSides = pieceSides(a, b, inA);
    const unsigned bSides = pieceSides(b, a, inB);
    if (aSides == 3)
        return Overlap{Overlap::Kind::Inside, inA};
    if (bSides == 3)
        return Overlap{Overlap::Kind::Inside, inB};
    // Each inside the other: both lie on each other's edges only, or cover each other.
    if ((aSides & 2u) == 0 && (bSides & 2u) == 0)
        return Overlap{Overlap::Kind::Same, a[0]};
    return std::nullopt;
}

// Expects rings that do not overlap, so the first corner of inner off outer's outline decides for
// the whole ring.
bool ringInside(std::span<const Corner> inner, std::span<const Corner> outer)
{
    for (const Corner &corner : inner) {
        if (const int side = sideOf(corner, outer); side != 0)
            return side > 0;
    }
    // All corners may lie on outer's outline, as with a square whose corners halve the sides of a
    // larger one; then the middles of the edges decide.
    const std::size_t n = inner.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (const int side = sideOf(middle(inner[i], inner[i + 1 < n ? i + 1 : 0]), outer);
            side != 0)
            return side > 0;
    }
    // Nothing lay off the outline. Two rings with the same outline thus count as not inside each
    // other, which keeps them from becoming each other's parent.
    return false;
}

void rejectMaterialCrossing(const CornerInput &input, const RingFill &fill)
{
    if (!fill.several()) {
        rejectCrossing(input);
        return;
    }
    const Rings rings = ringsOf(input);
    for (std::size_t m = 0; m < fill.materials.size(); ++m) {
        std::vector<std::size_t> chosen;
        for (std::size_t r = 0; r < rings.count(); ++r) {
            // Holes join the sweep of each material, so a hole is checked against the rings of all
            // of them.
            if (fill.declared[r] == m || fill.declared[r] == RingMaterials::kHole)
                chosen.push_back(r);
        }
        rejectCrossingWithin(input, rings, chosen);
    }
    std::vector<SectionBox> boxes;
    for (std::size_t r = 0; r < rings.count(); ++r)
        boxes.push_back(boxAround(rings.ring(r)));
    for (std::size_t r = 0; r < rings.count(); ++r) {
        for (std::size_t s = r + 1; s < rings.count(); ++s) {
            const std::size_t a = fill.declared[r];
            const std::size_t b = fill.declared[s];
            // Pairs of one material and pairs with a hole were covered by the sweeps above. The
            // boxes spare distant pairs the comparison of every edge with every edge.
            if (a != b && a != RingMaterials::kHole && b != RingMaterials::kHole &&
                boxesOverlap(boxes[r], boxes[s]))
                rejectOverlap(input, rings, r, s);
        }
    }
}

// The number of rings around a ring is its depth, and its parent is the deepest ring around it. If
// ring 0 holds ring 1 and that holds ring 2, ring 2 has 0 and 1 around it, at depths 0 and 1, so
// its parent is 1.
RingTree ringTree(const std::vector<std::vector<std::size_t>> &around)
{
    const std::size_t count = around.size();
    RingTree tree;
    tree.parent.assign(count, RingMaterials::kOutside);
    tree.outerFirst.resize(count);
    for (std::size_t r = 0; r < count; ++r) {
        tree.outerFirst[r] = r;
        for (const std::size_t other : around[r]) {
            if (tree.parent[r] == RingMaterials::kOutside ||
                around[other].size() > around[tree.parent[r]].size())
                tree.parent[r] = other;
        }
    }
    // Outer rings first, so that each ring's parent is filled before it.
    std::stable_sort(
        tree.outerFirst.begin(), tree.outerFirst.end(),
        [&](std::size_t a, std::size_t b) { return around[a].size() < around[b].size(); });
    return tree;
}

RingMaterials ringMaterialsOf(const CornerInput &input, const RingFill &fill)
{
    const Rings rings = ringsOf(input);
    const std::size_t count = rings.count();
    std::vector<SectionBox> boxes;
    for (std::size_t r = 0; r < count; ++r)
        boxes.push_back(boxAround(rings.ring(r)));
    // The rings around each ring; the one directly around it is the one with most around it.
    std::vector<std::vector<std::size_t>> around(count);
    for (std::size_t r = 0; r < count; ++r) {
        for (std::size_t other = 0; other < count; ++other) {
            if (other != r && boxes[r].within(boxes[other]) &&
                ringInside(rings.ring(r), rings.ring(other)))
                around[r].push_back(other);
        }
    }
    RingTree tree = ringTree(around);
    RingMaterials result;
    result.materials = fill.materials;
    result.parent = std::move(tree.parent);
    result.inside.assign(count, RingMaterials::kHole);
    // Only the parent list was moved out of the tree, so this reference stays valid.
    const std::vector<std::size_t> &order = tree.outerFirst;
    // A ring's fill depends on inside[parent], which must be settled first; hence the outer rings
    // lead.
    for (const std::size_t r : order) {
        const std::size_t parent = result.parent[r];
        const std::size_t declared = fill.declared[r];
        if (declared == RingMaterials::kHole) {
            if (parent == RingMaterials::kOutside)
                throw SectionError(ringName(r) + " is marked as a hole but lies inside no ring",
                                   input.lines[rings.begin(r)]);
            continue;
        }
        // A ring drawn in its own material bounds an empty region and keeps kHole. Three nested
        // rings of material 0 therefore give material, hole, material, while a ring of material 1
        // within material 0 is filled with 1.
        if (parent == RingMaterials::kOutside || result.inside[parent] != declared)
            result.inside[r] = declared;
    }
    return result;
}
