// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/edge_contact.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{

struct Contact {
    const char *name;
    std::vector<Corner> corners;
    std::size_t e;
    std::size_t f;
    std::optional<Corner> point; // where they meet, or nothing when they may
};

class EdgePairs : public testing::TestWithParam<Contact>
{
};

TEST_P(EdgePairs, ConflictWhereASimpleOutlineMayNotMeet)
{
    const Contact &c = GetParam();
    EXPECT_EQ(edgesConflict(oneRing(c.corners), c.e, c.f), c.point.has_value());
    EXPECT_EQ(edgesConflict(oneRing(c.corners), c.f, c.e), c.point.has_value());
    if (c.point) {
        EXPECT_EQ(contactPoint(oneRing(c.corners), c.e, c.f), *c.point);
        EXPECT_EQ(contactPoint(oneRing(c.corners), c.f, c.e), *c.point);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EdgePairs,
    testing::Values(
        Contact{"opposite_sides_of_a_square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0, 2, {}},
        Contact{"neighbours_at_a_corner", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0, 1, {}},
        Contact{"closing_edge_and_first_edge", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 3, 0, {}},
        Contact{"bow_tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0, 2, Corner{1, 1}},
        // (3 - 2t, 3t) meets z = y at t = 0.6; the point is the double nearest to 1.8.
        Contact{"crossing_between_grid_points",
                {{0, 0}, {3, 3}, {3, 0}, {1, 3}, {0, 3}},
                0,
                2,
                Corner{1.8, 1.8}},
        // A corner on another edge: the outline touches itself.
        Contact{"corner_on_an_edge", {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, 0, 2, Corner{2, 0}},
        // The outline passes one point twice.
        Contact{"same_point_twice",
                {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}},
                1,
                4,
                Corner{1, 1}},
        Contact{"overlap_along_a_line",
                {{0, 0}, {4, 0}, {4, 2}, {3, 2}, {3, 0}, {1, 0}, {1, 2}, {0, 2}},
                0,
                4,
                Corner{1, 0}},
        Contact{"apart_on_one_line",
                {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 0}, {3, 2}, {0, 2}},
                0,
                4,
                {}},
        Contact{"end_to_end_on_one_line",
                {{0, 0}, {1, 0}, {1, 1}, {1.5, 1}, {1.5, 0.5}, {2, 0.5}, {2, 0}, {3, 0}, {3, 2}},
                0,
                6,
                {}},
        Contact{"neighbours_straight_on", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 0, 1, {}},
        // Neighbours that turn back along their own line overlap from the shared corner to
        // the nearer far end.
        Contact{"neighbours_folding_back",
                {{0, 0}, {4, 0}, {4, 3}, {4, 2}, {0, 4}},
                1,
                2,
                Corner{4, 2}},
        Contact{"closing_neighbours_folding_back",
                {{0, 0}, {4, 0}, {4, 1}, {3, 1}, {3, 0}},
                4,
                0,
                Corner{3, 0}},
        // A corner that comes down onto the diagonal z = y: 0.1 + 0.2 is one ulp above 0.3, so
        // that corner misses the edge, and 0.3 itself lies on it.
        Contact{"one_ulp_beside_the_edge",
                {{0, 0}, {0.6, 0.6}, {0.6, 1}, {0.3, 0.1 + 0.2}, {0, 1}},
                0,
                2,
                {}},
        Contact{"exactly_on_the_edge",
                {{0, 0}, {0.6, 0.6}, {0.6, 1}, {0.3, 0.3}, {0, 1}},
                0,
                2,
                Corner{0.3, 0.3}},
        Contact{"far_from_the_origin",
                {{1e6, 1e6}, {1e6 + 2, 1e6 + 2}, {1e6 + 2, 1e6}, {1e6, 1e6 + 2}},
                0,
                2,
                Corner{1e6 + 1, 1e6 + 1}}),
    [](const testing::TestParamInfo<Contact> &info) { return info.param.name; });

} // namespace
