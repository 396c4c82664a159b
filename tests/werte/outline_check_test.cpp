// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/outline_check.h"

#include "section/text/section_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Corners as a text gives them, one per line, starting on line 3 after two header lines.
CornerInput inputOf(const std::vector<Corner> &corners)
{
    // ringStarts stays as CornerInput sets it up, so these inputs describe an outline without
    // naming any ring. That differs from ringsInput, which records where each ring begins.
    CornerInput input;
    input.corners = corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        input.lines.push_back(i + 3);
    return input;
}

// One faulty outline with the exact text and line of its error. A line of 0 means the error
// belongs to the outline as a whole; only the repeated corners point at a line, that of the later
// one of the pair.
struct Rejected {
    const char *name;
    std::vector<Corner> corners;
    std::string reason;
    LineNumber line;
};

class RejectedOutline : public testing::TestWithParam<Rejected>
{
};

// FAIL() records the failure and returns, it does not throw, so the handler sees only what
// checkOutline raised. An exception of another type passes the handler by and fails the test in
// the framework.
TEST_P(RejectedOutline, SaysWhy)
{
    // A local copy is needed because the parameter is const and checkOutline edits its input,
    // dropping closing corners.
    CornerInput input = inputOf(GetParam().corners);
    try {
        checkOutline(input);
        FAIL() << "accepted";
    } catch (const SectionError &error) {
        // The right side is a std::string, so this compares the characters and not two pointers.
        EXPECT_EQ(error.what(), GetParam().reason);
        EXPECT_EQ(error.line(), GetParam().line);
        EXPECT_EQ(error.column(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RejectedOutline,
    testing::Values(
        Rejected{"no_corners", {}, "no corners; a section needs at least 3", 0},
        Rejected{"one_corner", {{1, 1}}, "only 1 corner; a section needs at least 3", 0},
        Rejected{
            "two_corners", {{0, 0}, {10, 10}}, "only 2 corners; a section needs at least 3", 0},
        // Closing the outline by repeating the first corner leaves two.
        Rejected{"two_corners_and_the_closing_one",
                 {{0, 0}, {10, 10}, {0, 0}},
                 "only 2 corners; a section needs at least 3",
                 0},
        Rejected{"repeated_corner",
                 {{0, 0}, {4, 0}, {4, 0}, {0, 4}},
                 "corner 3 is the same point as corner 2 (line 4)",
                 5},
        Rejected{"closing_corner_twice",
                 {{0, 0}, {4, 0}, {0, 4}, {0, 0}, {0, 0}},
                 "corner 5 is the same point as corner 4 (line 6)",
                 7},
        Rejected{"on_one_line",
                 {{0, 0}, {1, 1}, {2, 2}, {5, 5}},
                 "the area is zero: all 4 corners lie on one line",
                 0},
        Rejected{"back_and_forth_on_one_line",
                 {{0, 0}, {3, 0}, {1, 0}},
                 "the area is zero: all 3 corners lie on one line",
                 0},
        // The two loops of a figure eight cancel exactly; the crossing is the reason.
        Rejected{"figure_eight",
                 {{0, 0}, {2, 2}, {2, 0}, {0, 2}},
                 "the outline crosses itself: the edge from corner 1 (line 3) to corner 2 "
                 "(line 4) and the edge from corner 3 (line 5) to corner 4 (line 6) meet at "
                 "(1, 1)",
                 0},
        Rejected{"closing_edge_crossed",
                 {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {4, 2}},
                 "the outline crosses itself: the edge from corner 2 (line 4) to corner 3 "
                 "(line 5) and the edge from corner 5 (line 7) to corner 1 (line 3) meet at "
                 "(4, 2)",
                 0},
        Rejected{"crossing_point_between_corners",
                 {{0, 0}, {3, 3}, {3, 0}, {1, 3}, {0, 3}},
                 "the outline crosses itself: the edge from corner 1 (line 3) to corner 2 "
                 "(line 4) and the edge from corner 3 (line 5) to corner 4 (line 6) meet at "
                 "(1.8, 1.8)",
                 0}),
    [](const testing::TestParamInfo<Rejected> &info) { return info.param.name; });

// Rings as a text gives them: corners from line 1 on, an empty line after each ring.
CornerInput ringsInput(const std::vector<std::vector<Corner>> &rings)
{
    CornerInput input;
    LineNumber line = 1;
    for (const auto &ring : rings) {
        // Must be taken before the ring's corners are appended: it is the index of its first
        // corner in the common list.
        input.ringStarts.push_back(input.corners.size());
        for (const Corner &c : ring) {
            input.corners.push_back(c);
            input.lines.push_back(line++);
        }
        ++line;
    }
    return input;
}

const std::vector<Corner> kOuter{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// A fault within the shape of one ring carries the line where that ring starts; a meeting of two
// edges carries 0, as its message names the lines itself.
struct RejectedRings {
    const char *name;
    std::vector<std::vector<Corner>> rings;
    std::string reason;
    LineNumber line;
};

class RejectedSection : public testing::TestWithParam<RejectedRings>
{
};

TEST_P(RejectedSection, SaysWhichRingAndWhy)
{
    CornerInput input = ringsInput(GetParam().rings);
    try {
        checkOutline(input);
        FAIL() << "accepted";
    } catch (const SectionError &error) {
        EXPECT_EQ(error.what(), GetParam().reason);
        EXPECT_EQ(error.line(), GetParam().line);
    }
}

// Corners are numbered through all rings, not anew in each. In rings_cross the second ring leaves
// the square twice, at (10, 5) and again on its closing edge, and the first meeting is the one
// reported. Touching is enough for rings to meet, be it a corner on an edge or a shared corner.
// The loops of ring_crosses_itself cancel to an area of zero, yet the crossing is the reason
// given.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectedSection,
    testing::Values(
        RejectedRings{"ring_of_two_corners",
                      {kOuter, {{1, 1}, {2, 1}}},
                      "ring 2 has only 2 corners; a ring needs at least 3",
                      6},
        RejectedRings{"ring_of_one_corner_closing_itself",
                      {kOuter, {{1, 1}, {2, 2}, {1, 1}}},
                      "ring 2 has only 2 corners; a ring needs at least 3",
                      6},
        RejectedRings{"flat_ring",
                      {kOuter, {{1, 1}, {2, 2}, {4, 4}}},
                      "the area of ring 2 is zero: all 3 corners lie on one line",
                      6},
        RejectedRings{"rings_cross",
                      {kOuter, {{5, 5}, {12, 5}, {12, 6}}},
                      "ring 1 and ring 2 meet: the edge from corner 2 (line 2) to corner 3 (line "
                      "3) and the edge from corner 5 (line 6) to corner 6 (line 7) meet at (10, 5)",
                      0},
        RejectedRings{"hole_touches_with_a_corner",
                      {kOuter, {{5, 0}, {6, 3}, {4, 3}}},
                      "ring 1 and ring 2 meet: the edge from corner 1 (line 1) to corner 2 (line "
                      "2) and the edge from corner 7 (line 8) to corner 5 (line 6) meet at (5, 0)",
                      0},
        RejectedRings{"rings_share_a_corner",
                      {kOuter, {{10, 10}, {15, 10}, {15, 15}}},
                      "ring 1 and ring 2 meet: the edge from corner 2 (line 2) to corner 3 (line "
                      "3) and the edge from corner 5 (line 6) to corner 6 (line 7) meet at (10, "
                      "10)",
                      0},
        RejectedRings{"ring_crosses_itself",
                      {kOuter, {{1, 1}, {3, 3}, {3, 1}, {1, 3}}},
                      "ring 2 crosses itself: the edge from corner 5 (line 6) to corner 6 (line "
                      "7) and the edge from corner 7 (line 8) to corner 8 (line 9) meet at (2, 2)",
                      0}),
    [](const testing::TestParamInfo<RejectedRings> &info) { return info.param.name; });

TEST(OutlineCheck, DropsTheClosingCornerOfEachRing)
{
    CornerInput input = ringsInput({{{0, 0}, {10, 0}, {0, 10}, {0, 0}},
                                    {{1, 1}, {3, 1}, {1, 3}},
                                    {{5, 1}, {7, 1}, {5, 2}, {5, 1}}});
    // The call returns the lines of the dropped corners and edits the input in place, so it has to
    // come before the checks below.
    EXPECT_EQ(checkOutline(input), (std::vector<LineNumber>{4, 13}));
    // The starts were 0, 4 and 7; each ring after the first moves down by the one corner dropped
    // before it.
    EXPECT_EQ(input.ringStarts, (std::vector<std::size_t>{0, 3, 6}));
    EXPECT_EQ(input.corners.size(), 9u);
    EXPECT_EQ(input.lines, (std::vector<LineNumber>{1, 2, 3, 6, 7, 8, 10, 11, 12}));
}

TEST(OutlineCheck, DropsAClosingCornerThatRepeatsTheFirst)
{
    CornerInput input = inputOf({{0, 0}, {4, 0}, {0, 4}, {0, 0}});
    EXPECT_EQ(checkOutline(input), std::vector<LineNumber>{6});
    EXPECT_EQ(input.corners, (std::vector<Corner>{{0, 0}, {4, 0}, {0, 4}}));
    EXPECT_EQ(input.lines, (std::vector<LineNumber>{3, 4, 5}));
}

TEST(OutlineCheck, KeepsAnOpenOutlineAsItIs)
{
    CornerInput input = inputOf({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_TRUE(checkOutline(input).empty());
    EXPECT_EQ(input.corners.size(), 4u);
}

} // namespace
