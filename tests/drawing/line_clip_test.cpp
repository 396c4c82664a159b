// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/line_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{

const WideBox kArea{0, 0, 400, 400};

struct Clipped {
    const char *name;
    WidePoint from;
    WidePoint to;
    bool kept;
    WidePoint first; // expected ends, in the segment's direction
    WidePoint last;
};

class ClipSegment : public testing::TestWithParam<Clipped>
{
};

// Off-border ends are computed in 80 bits; far-off ends of 1e12 leave about 1e-7 of rounding.
constexpr double kTolerance = 1e-6;

void expectNear(WidePoint actual, WidePoint expected)
{
    EXPECT_NEAR(static_cast<double>(actual.X), static_cast<double>(expected.X), kTolerance);
    EXPECT_NEAR(static_cast<double>(actual.Y), static_cast<double>(expected.Y), kTolerance);
}

TEST_P(ClipSegment, KeepsThePartInsideInItsDirection)
{
    const Clipped &row = GetParam();
    const auto clipped = clipSegment(row.from, row.to, kArea);
    ASSERT_EQ(clipped.has_value(), row.kept);
    if (!row.kept)
        return;
    expectNear(clipped->first, row.first);
    expectNear(clipped->second, row.last);
    for (const WidePoint p : {clipped->first, clipped->second}) {
        EXPECT_GE(p.X, kArea.Left);
        EXPECT_LE(p.X, kArea.Right);
        EXPECT_GE(p.Y, kArea.Bottom);
        EXPECT_LE(p.Y, kArea.Top);
    }
}

const Clipped kClipped[] = {
    {"inside", {10, 20}, {300, 390}, true, {10, 20}, {300, 390}},
    {"on_the_border", {0, 0}, {400, 0}, true, {0, 0}, {400, 0}},
    {"point_inside", {7, 7}, {7, 7}, true, {7, 7}, {7, 7}},
    {"point_outside", {-1, 7}, {-1, 7}, false, {}, {}},
    {"across_left_to_right", {-100, 100}, {500, 100}, true, {0, 100}, {400, 100}},
    {"across_right_to_left", {500, 100}, {-100, 100}, true, {400, 100}, {0, 100}},
    {"out_through_the_top", {100, 200}, {300, 600}, true, {100, 200}, {200, 400}},
    {"in_from_below", {250, -50}, {200, 50}, true, {225, 0}, {200, 50}},
    {"left_of_the_area", {-10, 0}, {-1, 400}, false, {}, {}},
    // Crosses the extensions of two borders but passes outside the corner.
    {"past_the_corner", {-10, 390}, {10, 420}, false, {}, {}},
    {"through_the_corner", {300, 500}, {500, 300}, true, {400, 400}, {400, 400}},
    // y = x / 2 + 200 between ends a trillion units off on either side.
    {"far_off_both_ends", {-1e12, -499999999800}, {1e12, 500000000200}, true, {0, 200}, {400, 400}},
    {"far_off_one_end",
     {200, 100},
     {1e300, Extended{1e300} / 3},
     true,
     {200, 100},
     {400, 100 + Extended{200} / 3}},
};

INSTANTIATE_TEST_SUITE_P(Rows, ClipSegment, testing::ValuesIn(kClipped),
                         [](const auto &info) { return info.param.name; });

TEST(ClipSegment, ReturnsInsideEndsBitForBit)
{
    // The canvas gets whole-unit ends; an end inside must not pick up rounding on the way.
    const WidePoint from{Extended{1} / 10, Extended{3999} / 10};
    const WidePoint to{1e15, Extended{3} / 10};
    const auto clipped = clipSegment(from, to, kArea);
    ASSERT_TRUE(clipped.has_value());
    EXPECT_EQ(clipped->first, from);
    EXPECT_EQ(clipped->second.X, kArea.Right);
}

} // namespace
