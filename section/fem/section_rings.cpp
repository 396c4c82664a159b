// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/section_rings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace torsion
{
namespace
{

using Extended = long double;

// Corners are compared exactly, so two that differ in the last digit both stay, and a NaN, unequal
// even to itself, survives for prepareSection to refuse.
Ring withoutRepeats(const Ring &ring)
{
    Ring kept;
    kept.reserve(ring.size());
    for (const Point &p : ring) {
        if (kept.empty() || p.y != kept.back().y || p.z != kept.back().z)
            kept.push_back(p);
    }
    // A ring given closed, A B C A, becomes A B C; otherwise the wrap from last to first corner
    // would add an edge of length zero.
    while (kept.size() > 1 && kept.front().y == kept.back().y && kept.front().z == kept.back().z)
        kept.pop_back();
    return kept;
}

} // namespace

// Sums the cross product of each corner with the next, the modulo closing the ring: (0, 0), (1,
// 0), (1, 1) gives 0 + 1 + 0 = 1, twice the area 0.5.
long double twiceSignedArea(const Ring &ring)
{
    long double sum = 0;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
        const Point &a = ring[i];
        const Point &b = ring[(i + 1) % n];
        sum += static_cast<long double>(a.y) * b.z - static_cast<long double>(b.y) * a.z;
    }
    return sum;
}

// Follows a ray from p towards larger y and flips the answer at each edge it crosses, so the
// ring's direction does not matter.
bool pointInRing(const Point &p, const Ring &ring)
{
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point &a = ring[i];
        const Point &b = ring[j];
        // A corner exactly at p.z counts as not above, so a ring passing through that height there
        // is counted once. Level edges are skipped, which keeps the divisor below from being zero.
        if ((a.z > p.z) != (b.z > p.z)) {
            const long double y =
                static_cast<long double>(a.y) + (static_cast<long double>(p.z) - a.z) *
                                                    (static_cast<long double>(b.y) - a.y) /
                                                    (static_cast<long double>(b.z) - a.z);
            if (p.y < y)
                in = !in;
        }
    }
    return in;
}

PreparedSection prepareSection(const std::vector<Ring> &rings)
{
    if (rings.empty())
        throw Error("the section has no ring");
    PreparedSection section;
    double yMin = INFINITY, yMax = -INFINITY, zMin = INFINITY, zMax = -INFINITY;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        Ring ring = withoutRepeats(rings[r]);
        const std::string name = "ring " + std::to_string(r + 1);
        for (const Point &p : ring) {
            if (!std::isfinite(p.y) || !std::isfinite(p.z))
                throw Error("a corner of " + name + " is not a finite number");
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
            zMin = std::min(zMin, p.z);
            zMax = std::max(zMax, p.z);
        }
        if (ring.size() < 3)
            throw Error(name + " has fewer than three corners");
        section.rings.push_back(std::move(ring));
    }
    // Halving before adding keeps the sum of two huge coordinates from overflowing.
    section.origin = {yMin / 2 + yMax / 2, zMin / 2 + zMax / 2};
    // A box of 6 by 8 gives 5. The differences can still overflow, which the check below refuses.
    section.scale = std::hypot(yMax - yMin, zMax - zMin) / 2;
    if (!(section.scale > 0) || !std::isfinite(section.scale))
        throw Error("the section has no extent that can be meshed");

    for (Ring &ring : section.rings) {
        for (Point &p : ring)
            p = {(p.y - section.origin.y) / section.scale,
                 (p.z - section.origin.z) / section.scale};
    }
    // Relative to the unit box a ring narrower than this is rounding noise, not material.
    constexpr Extended smallestArea = 1e-24L;
    for (std::size_t r = 0; r < section.rings.size(); ++r) {
        Ring &ring = section.rings[r];
        const Extended area = twiceSignedArea(ring);
        if (!(std::fabs(area) > smallestArea))
            throw Error("ring " + std::to_string(r + 1) + " has no area");
        // The number of rings around this one: an outline has 0, its hole 1, an island in the hole
        // 2 and is material again. One corner speaks for the whole ring only while rings do not
        // cross or touch.
        int depth = 0;
        for (std::size_t other = 0; other < section.rings.size(); ++other) {
            if (other != r && pointInRing(ring.front(), section.rings[other]))
                ++depth;
        }
        const bool hole = depth % 2 == 1;
        if ((area > 0) == hole)
            std::reverse(ring.begin(), ring.end());
    }
    return section;
}

// Relies on the directions set by prepareSection: with the material on the left, a right turn
// means more than 180° of material, on outlines and holes alike.
std::vector<ReentrantCorner> reentrantCorners(const PreparedSection &section)
{
    std::vector<ReentrantCorner> corners;
    for (const Ring &ring : section.rings) {
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Point &a = ring[(i + n - 1) % n];
            const Point &b = ring[i];
            const Point &c = ring[(i + 1) % n];
            const double inY = b.y - a.y, inZ = b.z - a.z;
            const double outY = c.y - b.y, outZ = c.z - b.z;
            const double cross = inY * outZ - inZ * outY;
            if (cross >= 0)
                continue; // a left turn or straight on: the material angle is at most 180°
            // Heading (0, -1) and then (-1, 0) gives cross = -1 and a turn of π/2, so the angle is
            // 3π/2, or 270°.
            const double turn = std::atan2(-cross, inY * outY + inZ * outZ);
            corners.push_back({b, std::numbers::pi + turn,
                               std::min(std::hypot(inY, inZ), std::hypot(outY, outZ))});
        }
    }
    return corners;
}

} // namespace torsion
