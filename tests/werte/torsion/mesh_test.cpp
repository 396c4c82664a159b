// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/mesh.h"

#include "sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

using namespace sections;
using namespace torsion;

namespace
{

double elementArea(const Mesh &m, const Element &e)
{
    const Point &a = m.nodes[e[0]], &b = m.nodes[e[1]], &c = m.nodes[e[2]];
    return ((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z)) / 2;
}

} // namespace

// Nesting decides, not orientation: an outline, a hole in it and an island in the hole, all
// counter-clockwise; the island is material again.
TEST(MeshTest, RingsNestedThreeDeepAlternate)
{
    const PreparedSection s =
        prepareSection({rectangle(8, 8), rectangle(6, 6, 1, 1), rectangle(2, 2, 3, 3)});
    const Mesh m = meshSection(s, 0.2, 100000, {});
    double area = 0;
    for (const Element &e : m.elements) {
        EXPECT_GT(elementArea(m, e), 0) << "counter-clockwise corners";
        area += elementArea(m, e);
    }
    const double unit = 64 - 36 + 4;
    EXPECT_NEAR(area * s.scale * s.scale, unit, 1e-12 * unit);
    EXPECT_EQ(connectedParts(m), 2u);
}

// Quadratic elements need each edge's midpoint once, shared by both of its triangles, and at
// the middle of the edge; the size bound holds away from the graded corners.
TEST(MeshTest, MidpointsAreSharedAndSizesKept)
{
    const PreparedSection s = prepareSection({regularPolygon(12, 1)});
    const double size = 0.1;
    const Mesh m = meshSection(s, size, 100000, {});
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
    std::size_t shared = 0;
    for (const Element &e : m.elements) {
        for (std::size_t i = 0; i < 3; ++i) {
            const std::uint32_t a = e[i], b = e[(i + 1) % 3], mid = e[3 + i];
            const Point &pa = m.nodes[a], &pb = m.nodes[b], &pm = m.nodes[mid];
            EXPECT_DOUBLE_EQ(pm.y, pa.y / 2 + pb.y / 2);
            EXPECT_DOUBLE_EQ(pm.z, pa.z / 2 + pb.z / 2);
            EXPECT_LE(std::hypot(pb.y - pa.y, pb.z - pa.z), size * (1 + 1e-12));
            const auto key = std::minmax(a, b);
            const auto [at, inserted] = midpoints.emplace(key, mid);
            if (!inserted) {
                EXPECT_EQ(at->second, mid);
                ++shared;
            }
        }
    }
    // Every node is a corner or one midpoint; every inner edge is met twice.
    std::size_t corners = 0;
    std::map<std::uint32_t, bool> isCorner;
    for (const Element &e : m.elements)
        for (std::size_t i = 0; i < 3; ++i)
            isCorner[e[i]] = true;
    corners = isCorner.size();
    EXPECT_EQ(m.nodes.size(), corners + midpoints.size());
    EXPECT_EQ(3 * m.elements.size(), midpoints.size() + shared);
    EXPECT_EQ(connectedParts(m), 1u);
}

// Seen from the material, every corner of a rectangular hole is re-entrant (270°), whichever
// way the hole runs; the outline's corners are not.
TEST(MeshTest, HoleCornersAreReentrant)
{
    for (const bool clockwise : {false, true}) {
        Ring hole = rectangle(2, 1, 1, 1);
        if (clockwise)
            std::reverse(hole.begin(), hole.end());
        const auto corners = reentrantCorners(prepareSection({rectangle(4, 3), hole}));
        ASSERT_EQ(corners.size(), 4u);
        for (const ReentrantCorner &c : corners) {
            EXPECT_NEAR(c.angle, 1.5 * std::numbers::pi, 1e-12);
            EXPECT_GT(c.shorterEdge, 0);
        }
    }
    const auto ell = reentrantCorners(prepareSection({angle(1, 0.25)}));
    ASSERT_EQ(ell.size(), 1u);
    EXPECT_NEAR(ell[0].angle, 1.5 * std::numbers::pi, 1e-12);
}

TEST(MeshTest, StopsWhenCancelled)
{
    std::stop_source source;
    source.request_stop();
    EXPECT_THROW(
        meshSection(prepareSection({rectangle(1, 1)}), 0.001, 10000000, source.get_token()),
        Cancelled);
}
