// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/elastic/arc_section.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr long double kPi = 3.141592653589793238462643383279502884L;

BulgeRing circle(double cy, double cz, double r, bool counterClockwise = true)
{
    const double b = counterClockwise ? 1 : -1;
    return {{cy - r, cz, b}, {cy + r, cz, b}};
}

BulgeRing square(double y0, double z0, double side)
{
    return {{y0, z0, 0}, {y0 + side, z0, 0}, {y0 + side, z0 + side, 0}, {y0, z0 + side, 0}};
}

// Far from the origin the sums about the middle of the box keep every digit: pi and pi / 4
// rounded once, as at the origin.
TEST(ArcSectionValues, CircleFarFromTheOriginKeepsItsDigits)
{
    for (double centre : {0.0, 1e6, -3e9}) {
        const SectionValues v = arcSectionValues({circle(centre, centre, 1)});
        EXPECT_EQ(v.A, static_cast<double>(kPi)) << centre;
        EXPECT_EQ(v.Iy, static_cast<double>(kPi / 4)) << centre;
        EXPECT_EQ(v.Iz, static_cast<double>(kPi / 4)) << centre;
        EXPECT_EQ(v.Iyz, 0) << centre;
        EXPECT_EQ(v.ys, centre);
        EXPECT_EQ(v.zMax, centre + 1);
    }
}

// A hole counts negative whichever way either ring runs; an island in the hole is material
// again.
TEST(ArcSectionValues, HolesByNestingNotByDirection)
{
    for (bool outerCcw : {true, false}) {
        for (bool innerCcw : {true, false}) {
            const SectionValues v =
                arcSectionValues({circle(0, 0, 3, outerCcw), circle(0, 0, 2, innerCcw)});
            EXPECT_NEAR(v.A, static_cast<double>(kPi * 5), 1e-14);
            EXPECT_NEAR(v.Iy, static_cast<double>(kPi * (81 - 16) / 4), 1e-13);
        }
    }
    const std::vector<BulgeRing> plate = {square(0, 0, 10), circle(5, 5, 4), circle(5, 5, 1)};
    EXPECT_EQ(nestingDepths(plate), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_NEAR(arcSectionValues(plate).A, static_cast<double>(100 - kPi * 16 + kPi), 1e-13);
}

// A square with its right side bulging out into a half circle and its top side bulging in.
TEST(ArcSectionValues, BulgesOutAndIn)
{
    const BulgeRing ring = {{0, 0, 0}, {2, 0, 1}, {2, 2, -1}, {0, 2, 0}};
    // The right side runs up with bulge 1: a half circle to its right, outside; the top runs
    // left with bulge -1: a half circle to its left, inside.
    const SectionValues v = arcSectionValues({ring});
    EXPECT_NEAR(v.A, 4, 1e-15);
    // The half disk moves from the top to the right: centroid 4 r / (3 pi) from each side.
    EXPECT_NEAR(v.ys, static_cast<double>(1 + (1 + 4 / (3 * kPi)) * kPi / 2 / 4), 1e-15);
    EXPECT_NEAR(v.zs, static_cast<double>(1 - (1 - 4 / (3 * kPi)) * kPi / 2 / 4), 1e-15);
    EXPECT_EQ(v.yMax, 3);
    EXPECT_EQ(v.zMax, 2);
    EXPECT_TRUE(insideRing(ring, 2.5L, 1));
    EXPECT_FALSE(insideRing(ring, 1, 1.5L));
    EXPECT_TRUE(insideRing(ring, 1, 0.5L));
}

// The box holds an arc's outermost points only where the arc reaches them.
TEST(ArcSectionValues, BoxOfAQuarterArc)
{
    // From (1, 0) round (0, 0) counter-clockwise to (0, 1), then straight back via (0, 0).
    const double quarter = std::tan(static_cast<double>(kPi / 8));
    const SectionBox box = ringBox({{1, 0, quarter}, {0, 1, 0}, {0, 0, 0}});
    EXPECT_EQ(box.yMax, 1);
    EXPECT_EQ(box.zMax, 1);
    EXPECT_EQ(box.yMin, 0);
    const SectionBox half = ringBox({{1, 0, 1}, {-1, 0, 0}});
    EXPECT_EQ(half.zMax, 1);
    EXPECT_EQ(half.zMin, 0);
}

// Every chord stays within the tolerance of its arc, and not much finer than needed.
TEST(Polygonised, ChordsWithinTheTolerance)
{
    for (double tolerance : {1e-2, 1e-4, 1e-7}) {
        const std::vector<Corner> corners = polygonised(circle(3, 4, 2), tolerance);
        long double worst = 0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Corner &a = corners[i];
            const Corner &b = corners[(i + 1) % corners.size()];
            EXPECT_NEAR(std::hypot(a.y - 3, a.z - 4), 2, 1e-15);
            const long double mid = std::hypot((static_cast<long double>(a.y) + b.y) / 2 - 3,
                                               (static_cast<long double>(a.z) + b.z) / 2 - 4);
            worst = std::max(worst, 2 - mid);
        }
        EXPECT_LE(worst, tolerance * (1 + 1e-9));
        EXPECT_GT(worst, tolerance / 4);
    }
    EXPECT_EQ(polygonised(circle(0, 0, 1), 10).size(), 4u); // a quarter circle at most per chord
    EXPECT_EQ(polygonised(square(0, 0, 1), 1e-9).size(), 4u);
}

} // namespace
