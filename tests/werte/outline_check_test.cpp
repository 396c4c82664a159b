// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/outline_check.h"

#include "werte/werte_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Corners as a text gives them, one per line, starting on line 3 after two header lines.
CornerInput inputOf(const std::vector<Corner> &corners)
{
    CornerInput input;
    input.corners = corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        input.lines.push_back(i + 3);
    return input;
}

struct Rejected {
    const char *name;
    std::vector<Corner> corners;
    std::string reason;
    LineNumber line;
};

class RejectedOutline : public testing::TestWithParam<Rejected>
{
};

TEST_P(RejectedOutline, SaysWhy)
{
    CornerInput input = inputOf(GetParam().corners);
    try {
        checkOutline(input);
        FAIL() << "accepted";
    } catch (const WerteError &error) {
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
