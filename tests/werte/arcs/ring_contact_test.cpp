// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/ring_contact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

BulgeRing circle(double cy, double cz, double r)
{
    return {{cy - r, cz, 1}, {cy + r, cz, 1}};
}

BulgeRing rectangle(double y0, double z0, double b, double h)
{
    return {{y0, z0, 0}, {y0 + b, z0, 0}, {y0 + b, z0 + h, 0}, {y0, z0 + h, 0}};
}

// The L of legs 6 by 1 whose inner corner has a fillet of radius 1, tangent to both legs.
const BulgeRing kFilletL = {
    {0, 0, 0}, {6, 0, 0}, {6, 1, 0}, {2, 1, -std::tan(3.14159265358979323846 / 8)},
    {1, 2, 0}, {1, 6, 0}, {0, 6, 0}};

struct Case {
    const char *name;
    std::vector<BulgeRing> rings;
    bool contact;
    std::vector<Corner> points; // one of them is where, when there is one; any when empty
};

class RingContactCases : public testing::TestWithParam<Case>
{
};

TEST_P(RingContactCases, AreFound)
{
    const Case &c = GetParam();
    const auto contact = findRingContact(c.rings, 1e-9);
    ASSERT_EQ(contact.has_value(), c.contact);
    if (!contact || c.points.empty())
        return;
    EXPECT_TRUE(std::any_of(c.points.begin(), c.points.end(),
                            [&](const Corner &p) {
                                return std::hypot(contact->point.y - p.y, contact->point.z - p.z) <
                                       1e-9;
                            }))
        << "(" << contact->point.y << ", " << contact->point.z << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Rings, RingContactCases,
    testing::Values(
        Case{"circle", {circle(0, 0, 1)}, false, {}}, Case{"fillet", {kFilletL}, false, {}},
        Case{"hole_apart", {rectangle(0, 0, 10, 10), circle(5, 5, 2)}, false, {}},
        // A hole touching the outline from inside, tangent to its bottom edge at (5, 0).
        Case{"hole_tangent", {rectangle(0, 0, 10, 10), circle(5, 2, 2)}, true, {{5, 0}}},
        Case{"circles_cross",
             {circle(0, 0, 1), circle(1, 0, 1)},
             true,
             {{0.5, std::sqrt(0.75)}, {0.5, -std::sqrt(0.75)}}},
        Case{"circles_tangent", {circle(0, 0, 1), circle(3, 0, 2)}, true, {{1, 0}}},
        Case{"arc_through_edge", {rectangle(0, 0, 4, 4), circle(4, 2, 1)}, true, {{4, 1}, {4, 3}}},
        // A bow: the arc of the last edge swings across the first edge.
        Case{"arc_folds_over", {{{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {0, 1, -3}}}, true, {}},
        Case{"corner_on_edge", {rectangle(0, 0, 4, 4), rectangle(4, 1, 2, 2)}, true, {{4, 1}}}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
