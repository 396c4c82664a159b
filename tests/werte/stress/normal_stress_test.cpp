// SPDX-License-Identifier: GPL-3.0-or-later

// σx = N / A + ((My Iz + Mz Iyz) (z − zs) − (Mz Iy + My Iyz) (y − ys)) / D is exact and its
// extremes lie at corners; these sections have it in closed form.

#include "stress_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

using fixture::Outline;
using stress::Forces;

// The rectangle 4 wide and 6 high with its lower left corner at (y0, z0): A = 24,
// Iy = 4 · 6³ / 12 = 72, Iz = 6 · 4³ / 12 = 32, Iyz = 0, so
//   σx = N / 24 + My (z − zs) / 72 − Mz (y − ys) / 32,
// with (ys, zs) = (y0 + 2, z0 + 3). N = 48 gives 2; My = 144 gives ±6 at the top and bottom
// (tension on top); Mz = 64 gives ±4 at the sides, tension on the left (y < ys).
// The corners are 1 (y0, z0), 2 (y0 + 4, z0), 3 (y0 + 4, z0 + 6), 4 (y0, z0 + 6); of equal
// extremes the first corner is named. Far from the origin (1e6, −2e6 is exact in doubles,
// as are its corners) the values are the same to the last digit.
struct RectangleRow {
    const char *name;
    double y0, z0;
    Forces forces;
    double min;
    std::size_t minCorner;
    double max;
    std::size_t maxCorner;
};

std::ostream &operator<<(std::ostream &out, const RectangleRow &row)
{
    return out << row.name;
}

class RectangleSigma : public testing::TestWithParam<RectangleRow>
{
};

TEST_P(RectangleSigma, IsExactAtItsCorners)
{
    const RectangleRow &row = GetParam();
    const auto s = fixture::section({fixture::rectangle(4, 6, row.y0, row.z0)}, false);
    const stress::StressResult r = s.stresses(row.forces);
    EXPECT_EQ(r.sigmaMin.value, row.min);
    EXPECT_EQ(r.sigmaMin.corner, row.minCorner);
    EXPECT_EQ(r.sigmaMax.value, row.max);
    EXPECT_EQ(r.sigmaMax.corner, row.maxCorner);
    const Corner &minAt = s.corners[row.minCorner - 1], &maxAt = s.corners[row.maxCorner - 1];
    EXPECT_EQ(r.sigmaMin.y, minAt.y);
    EXPECT_EQ(r.sigmaMin.z, minAt.z);
    EXPECT_EQ(r.sigmaMax.y, maxAt.y);
    EXPECT_EQ(r.sigmaMax.z, maxAt.z);
    // Without shear σv is |σx|, largest where |σx| is.
    EXPECT_EQ(r.misesMax.value, std::max(-row.min, row.max));
    EXPECT_EQ(r.tauMax.value, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangle, RectangleSigma,
    testing::Values(
        RectangleRow{"N", 0, 0, {.N = 48}, 2, 1, 2, 1},
        RectangleRow{"My_tension_on_top", 0, 0, {.My = 144}, -6, 1, 6, 3},
        RectangleRow{"My_negative", 0, 0, {.My = -144}, -6, 3, 6, 1},
        RectangleRow{"Mz_tension_on_the_left", 0, 0, {.Mz = 64}, -4, 2, 4, 1},
        // 2 + 6 + 4 at the top left, 2 − 6 − 4 at the bottom right.
        RectangleRow{"all", 0, 0, {.N = 48, .My = 144, .Mz = 64}, -8, 2, 12, 4},
        RectangleRow{
            "far_from_the_origin", 1e6, -2e6, {.N = 48, .My = 144, .Mz = 64}, -8, 2, 12, 4},
        // Shear forces and torsion leave σx alone.
        RectangleRow{
            "shear_does_not_bend", 0, 0, {.N = 48, .Vy = 5, .Vz = 7, .Mx = 3}, 2, 1, 2, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// The angle with legs 3 long and 1 thick, corners (0, 0), (3, 0), (3, 1), (1, 1), (1, 3),
// (0, 3): two rectangles, [0, 3] × [0, 1] (A 3, centroid (1.5, 0.5)) and [0, 1] × [1, 3]
// (A 2, centroid (0.5, 2)). A = 5, ys = zs = 1.1;
//   Iy = 3/12 + 3 · 0.6² + 8/12 + 2 · 0.9² = 217/60 = Iz by symmetry,
//   Iyz = 3 · 0.4 · (−0.6) + 2 · (−0.6) · 0.9 = −9/5,
//   D = Iy² − Iyz² = (217² − 108²) / 3600 = 35425 / 3600.
// My alone: σx = My (Iz (z − zs) − Iyz (y − ys)) / D; the neutral axis is
// z − zs = (Iyz / Iz) (y − ys), tilted by atan(−108/217), not the y axis that a formula for
// principal axes would give. Left of the centroid on its own level, at y − ys = −1,
// σx = My Iyz / D ≠ 0.
TEST(AngleSigma, BendsAboutATiltedNeutralAxisUnderMyAlone)
{
    const Outline angle = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    const auto s = fixture::section({angle}, false);
    constexpr double Iy = 217.0 / 60, Iyz = -9.0 / 5, D = 35425.0 / 3600, My = 1000;
    auto expected = [&](double y, double z) { return My * (Iy * (z - 1.1) - Iyz * (y - 1.1)) / D; };
    const stress::StressResult r =
        s.stresses({.My = My}, {{0.1, 1.1}, {1.1 + 0.5, 1.1 + 0.5 * Iyz / Iy}, {0.5, 2.5}});
    EXPECT_NEAR(r.points[0].sigma, My * Iyz / D, 1e-12 * My);
    EXPECT_LT(r.points[0].sigma, -100); // a formula without Iyz gives 0 here
    EXPECT_NEAR(r.points[1].sigma, 0, 1e-12 * My);
    EXPECT_NEAR(r.points[2].sigma, expected(0.5, 2.5), 1e-12 * My);
    // At the corners (Iz z̄ − Iyz ȳ) is −5.958, −0.558, 3.058, −0.540, 6.690 and 4.890 (× My / D):
    // the largest at corner 5, (1, 3), the smallest at corner 1, (0, 0).
    EXPECT_EQ(r.sigmaMax.corner, 5u);
    EXPECT_EQ(r.sigmaMin.corner, 1u);
    EXPECT_NEAR(r.sigmaMax.value, expected(1, 3), 1e-12 * My);
    EXPECT_NEAR(r.sigmaMin.value, expected(0, 0), 1e-12 * My);
    // The same in the principal axes: σx is a plane, so its value along the neutral axis is
    // 0 on both sides of the centroid.
    EXPECT_NEAR(r.normal.at(1.1 - 1, 1.1 - Iyz / Iy), 0, 1e-12 * My);
}

// Points are checked against the material: a hole is no material, its edge is.
TEST(PointsAskedFor, OutsideTheMaterialAreNamed)
{
    const auto s =
        fixture::section({fixture::rectangle(4, 4), {{1, 1}, {1, 3}, {3, 3}, {3, 1}}}, false);
    const stress::StressResult r = s.stresses({.N = 12}, {{0.5, 0.5}, {1, 2}});
    EXPECT_EQ(r.points[0].sigma, 1); // N / A = 12 / 12
    EXPECT_EQ(r.points[1].sigma, 1);
    try {
        s.stresses({.N = 12}, {{0.5, 0.5}, {2, 2}});
        FAIL() << "no error for a point in the hole";
    } catch (const stress::PointOutside &error) {
        EXPECT_STREQ(error.what(), "the point (2, 2) lies outside the section");
    }
    EXPECT_THROW(s.stresses({.N = 12}, {{4.5, 2}}), stress::PointOutside);
}

} // namespace
