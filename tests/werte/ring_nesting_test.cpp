// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/ring_nesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Rings as lists of corners, each ring's direction as written.
struct Nesting {
    const char *name;
    std::vector<std::vector<Corner>> rings;
    // One flag per ring, in the order of rings.
    std::vector<bool> holes;
};

class Nestings : public testing::TestWithParam<Nesting>
{
};

TEST_P(Nestings, RingInsideAnOddNumberOfOthersIsAHole)
{
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    for (const auto &ring : GetParam().rings) {
        // Taken before the corners are added, so it is the index of the ring's first corner: three
        // squares give 0, 4, 8.
        starts.push_back(corners.size());
        corners.insert(corners.end(), ring.begin(), ring.end());
    }
    EXPECT_EQ(holesOf(Rings(corners, starts)), GetParam().holes);
}

// Starts at the lower left corner; the clockwise form is the same list reversed, so it starts at
// the upper left one.
std::vector<Corner> square(double y, double z, double side, bool counterClockwise = true)
{
    std::vector<Corner> corners{{y, z}, {y + side, z}, {y + side, z + side}, {y, z + side}};
    if (!counterClockwise)
        std::reverse(corners.begin(), corners.end());
    return corners;
}

// An L whose box holds the square (6, 6) to (8, 8), which lies outside the L itself.
const std::vector<Corner> kL{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};

// The innermost square of island_in_a_hole lies inside two rings, an even number, and so is no
// hole. The names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Nestings,
    testing::Values(
        Nesting{"one_ring", {square(0, 0, 4)}, {false}},
        Nesting{"hole_running_the_other_way",
                {square(0, 0, 10), square(2, 2, 3, false)},
                {false, true}},
        Nesting{"hole_running_the_same_way", {square(0, 0, 10), square(2, 2, 3)}, {false, true}},
        Nesting{"hole_given_first", {square(2, 2, 3), square(0, 0, 10, false)}, {true, false}},
        Nesting{"island_in_a_hole",
                {square(0, 0, 10), square(1, 1, 8), square(3, 3, 2)},
                {false, true, false}},
        Nesting{"two_holes",
                {square(0, 0, 10), square(1, 1, 2), square(6, 6, 2, false)},
                {false, true, true}},
        Nesting{"side_by_side", {square(0, 0, 4), square(5, 0, 4)}, {false, false}},
        Nesting{"in_the_box_but_not_in_the_ring", {kL, square(6, 6, 2)}, {false, false}},
        Nesting{"in_the_ring_of_the_l", {kL, square(1, 1, 2)}, {false, true}}),
    [](const testing::TestParamInfo<Nesting> &info) { return info.param.name; });

TEST(InsideRing, DecidesExactlyNextToAnEdge)
{
    const std::vector<Corner> triangle{{0, 0}, {1, 0}, {0, 1}};
    // Just inside and just outside the long edge y + z = 1.
    EXPECT_TRUE(insideRing({0.5, 0.49999999999999994}, triangle));
    // Both points near the long edge are one double away from 0.5 in z. In double arithmetic y + z
    // rounds to exactly 1 for either, so a plain rounded sum could not tell them apart.
    EXPECT_FALSE(insideRing({0.5, 0.50000000000000011}, triangle));
    // A distance of 1e-300 vanishes when added to or subtracted from 1, yet its sign must still
    // decide the side.
    EXPECT_FALSE(insideRing({-1e-300, 0.5}, triangle));
    EXPECT_TRUE(insideRing({1e-300, 0.5}, triangle));
}

} // namespace
