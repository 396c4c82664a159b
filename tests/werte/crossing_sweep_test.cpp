// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/crossing_sweep.h"

#include "section/check/edge_contact.h"
#include "section/geometry/orientation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace
{

constexpr double kPi = 3.14159265358979323846;

// Every pair of edges, as the sweep must agree with.
bool anyConflict(const std::vector<Corner> &corners)
{
    for (std::size_t e = 0; e < corners.size(); ++e) {
        for (std::size_t f = e + 1; f < corners.size(); ++f) {
            if (edgesConflict(oneRing(corners), e, f))
                return true;
        }
    }
    return false;
}

// A comb of `teeth` upward teeth, each 1 wide and 5 high with gaps of 1: an outline of many
// chains. `bend` moves the top right corner of one tooth sideways.
std::vector<Corner> comb(int teeth, int bentTooth = -1, double bend = 0)
{
    std::vector<Corner> corners{{0, 0}, {2.0 * teeth, 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        const double left = 2.0 * t;
        const double shift = t == bentTooth ? bend : 0;
        corners.push_back({left + 1, 1});
        corners.push_back({left + 1 + shift, 6});
        corners.push_back({left, 6});
        corners.push_back({left, 1});
    }
    corners.back() = {0, 1};
    return corners;
}

std::vector<Corner> circle(std::size_t n, double radius, double cy, double cz)
{
    std::vector<Corner> corners;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = 2 * kPi * static_cast<double>(k) / static_cast<double>(n);
        corners.push_back({cy + radius * std::cos(t), cz + radius * std::sin(t)});
    }
    return corners;
}

// An outline with its crossing: none, or the one pair of edges that meet, or several pairs
// (then any of them will do) that meet at one point or at several.
struct Outline {
    const char *name;
    std::vector<Corner> corners;
    bool crosses;
    std::optional<std::pair<std::size_t, std::size_t>> edges;
    std::optional<Corner> point;
};

class Outlines : public testing::TestWithParam<Outline>
{
};

TEST_P(Outlines, CrossingIsFoundExactlyWhereEdgesMeet)
{
    const Outline &o = GetParam();
    const auto crossing = findCrossing(o.corners);
    ASSERT_EQ(crossing.has_value(), o.crosses);
    if (!crossing)
        return;
    EXPECT_TRUE(edgesConflict(oneRing(o.corners), crossing->firstEdge, crossing->secondEdge));
    if (o.edges) {
        EXPECT_EQ(crossing->firstEdge, o.edges->first);
        EXPECT_EQ(crossing->secondEdge, o.edges->second);
    }
    if (o.point) {
        EXPECT_EQ(crossing->point, *o.point);
    }
}

std::vector<Corner> swapped(std::vector<Corner> corners, std::size_t a, std::size_t b)
{
    std::swap(corners[a], corners[b]);
    return corners;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Outlines,
    testing::Values(
        Outline{"triangle", {{0, 0}, {3, 0}, {0, 3}}, false, {}, {}},
        Outline{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false, {}, {}},
        Outline{"l_section", {{0, 0}, {8, 0}, {8, 1}, {1, 1}, {1, 10}, {0, 10}}, false, {}, {}},
        Outline{"bow_tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true, std::pair{0, 2}, Corner{1, 1}},
        Outline{"same_point_twice",
                {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}},
                true,
                {},
                Corner{1, 1}},
        // Edge 2 turns back down edge 1, whose corner 3 then lies on edge 1 as well.
        Outline{"folding_back", {{0, 0}, {4, 0}, {4, 3}, {4, 2}, {0, 4}}, true, {}, Corner{4, 2}},
        Outline{"corner_on_the_closing_edge",
                {{0, 0}, {4, 0}, {4, 4}, {0, 2}, {0, 4}},
                true,
                {},
                Corner{0, 2}},
        Outline{"comb", comb(50), false, {}, {}},
        // The third tooth from the left leans onto the top left corner of its neighbour.
        Outline{"comb_with_a_touching_tooth", comb(50, 2, 1), true, {}, Corner{6, 6}},
        Outline{"comb_with_a_crossing_tooth", comb(50, 2, 1.5), true, {}, {}},
        Outline{"circle_far_out", circle(100000, 10, 1e6, 1e6), false, {}, {}},
        // Corners 500 and 502 swapped: of the four edges around them only the chords from
        // corner 499 and to corner 503 interleave.
        Outline{"circle_with_two_corners_swapped",
                swapped(circle(1000, 10, 0, 0), 500, 502),
                true,
                std::pair{499, 502},
                {}}),
    [](const testing::TestParamInfo<Outline> &info) { return info.param.name; });

// Random outlines on a small grid meet themselves in every degenerate way: corners on edges,
// overlaps, repeated points, vertical edges. The sweep must find a conflict exactly when one
// pair of edges has one, and the pair it reports must be one. Corners in random order are
// mostly tangled; corners sorted by their angle around a point off the grid make a simple
// star-shaped outline, of which every second one gets one corner moved to another grid point.
struct RandomOutlines {
    const char *name;
    int grid; // coordinates 0 .. grid - 1, or 0 for arbitrary doubles
    std::size_t corners;
    int count;
    bool starShaped;
};

void sortAroundCentre(std::vector<Corner> &corners, double centre)
{
    std::sort(corners.begin(), corners.end(), [centre](const Corner &a, const Corner &b) {
        return std::atan2(a.z - centre - 0.17, a.y - centre) <
               std::atan2(b.z - centre - 0.17, b.y - centre);
    });
}

class AgainstEveryPair : public testing::TestWithParam<RandomOutlines>
{
};

TEST_P(AgainstEveryPair, SweepAgreesWithTheQuadraticCheck)
{
    const RandomOutlines &r = GetParam();
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> onGrid(0, std::max(r.grid - 1, 0));
    std::uniform_real_distribution<double> anywhere(-1, 1);
    int simple = 0;
    int tried = 0;
    while (tried < r.count) {
        std::vector<Corner> corners;
        if (r.starShaped) {
            // Distinct grid points, or the sorted outline would repeat corners.
            std::vector<Corner> grid;
            for (int y = 0; y < r.grid; ++y) {
                for (int z = 0; z < r.grid; ++z)
                    grid.push_back({double(y), double(z)});
            }
            std::shuffle(grid.begin(), grid.end(), random);
            corners.assign(grid.begin(), grid.begin() + static_cast<long>(r.corners));
            sortAroundCentre(corners, r.grid / 2.0 + 0.1);
            if (tried % 2 == 1)
                corners[random() % corners.size()] = {double(onGrid(random)),
                                                      double(onGrid(random))};
        } else {
            for (std::size_t i = 0; i < r.corners; ++i) {
                if (r.grid > 0)
                    corners.push_back({double(onGrid(random)), double(onGrid(random))});
                else
                    corners.push_back({anywhere(random), anywhere(random)});
            }
        }
        bool repeats = false;
        for (std::size_t i = 0; i < corners.size(); ++i)
            repeats = repeats || corners[i] == corners[(i + 1) % corners.size()];
        if (repeats)
            continue;
        ++tried;
        const auto crossing = findCrossing(corners);
        const bool expected = anyConflict(corners);
        ASSERT_EQ(crossing.has_value(), expected) << "outline " << tried;
        if (crossing) {
            EXPECT_TRUE(edgesConflict(oneRing(corners), crossing->firstEdge, crossing->secondEdge));
            EXPECT_LT(crossing->firstEdge, crossing->secondEdge);
        } else {
            ++simple;
        }
    }
    // Both answers must have been put to the test.
    EXPECT_GT(simple, 0);
    EXPECT_LT(simple, r.count);
}

INSTANTIATE_TEST_SUITE_P(
    Random, AgainstEveryPair,
    testing::Values(RandomOutlines{"quadrilaterals_on_3x3", 3, 4, 20000, false},
                    RandomOutlines{"hexagons_on_4x4", 4, 6, 20000, false},
                    RandomOutlines{"nine_corners_on_5x5", 5, 9, 20000, false},
                    RandomOutlines{"hexagons_anywhere", 0, 6, 20000, false},
                    RandomOutlines{"stars_of_12_on_6x6", 6, 12, 20000, true},
                    RandomOutlines{"stars_of_40_on_10x10", 10, 40, 3000, true}),
    [](const testing::TestParamInfo<RandomOutlines> &info) { return info.param.name; });

// Several rings on one grid: star-shaped triangles to hexagons, each simple or nearly so,
// that lie apart, nest, touch at corners and edges and cross. The sweep over all their edges
// must agree with every pair of edges, of one ring or of two.
TEST(SeveralRings, SweepAgreesWithEveryPair)
{
    std::mt19937_64 random(20261222);
    constexpr int kGrid = 7;
    std::uniform_int_distribution<int> onGrid(0, kGrid - 1);
    std::uniform_int_distribution<std::size_t> ringCount(2, 3);
    std::uniform_int_distribution<std::size_t> cornerCount(3, 6);
    int apart = 0;
    int tried = 0;
    while (tried < 20000) {
        std::vector<Corner> corners;
        std::vector<std::size_t> starts;
        const std::size_t rings = ringCount(random);
        for (std::size_t r = 0; r < rings; ++r) {
            starts.push_back(corners.size());
            std::vector<Corner> ring;
            while (ring.size() < cornerCount(random)) {
                const Corner c{double(onGrid(random)), double(onGrid(random))};
                if (std::find(ring.begin(), ring.end(), c) == ring.end())
                    ring.push_back(c);
            }
            sortAroundCentre(ring, onGrid(random) + 0.1);
            corners.insert(corners.end(), ring.begin(), ring.end());
        }
        const Rings section(corners, starts);
        bool flat = false;
        for (std::size_t r = 0; r < rings; ++r) {
            const auto ring = section.ring(r);
            bool all = true;
            for (std::size_t i = 2; i < ring.size(); ++i)
                all = all && orientation(ring[0], ring[1], ring[i]) == 0;
            flat = flat || all;
        }
        if (flat)
            continue;
        ++tried;
        bool expected = false;
        for (std::size_t e = 0; e < corners.size() && !expected; ++e) {
            for (std::size_t f = e + 1; f < corners.size() && !expected; ++f)
                expected = edgesConflict(section, e, f);
        }
        const auto crossing = findCrossing(section);
        ASSERT_EQ(crossing.has_value(), expected) << "section " << tried;
        if (crossing)
            EXPECT_TRUE(edgesConflict(section, crossing->firstEdge, crossing->secondEdge));
        else
            ++apart;
    }
    EXPECT_GT(apart, 100);
    EXPECT_LT(apart, 19900);
}

} // namespace
