// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/plastic/plastic_values.h"

#include "exact_rational.h"
#include "section/check/ring_nesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr double kUlps = 4;

using RingList = std::vector<std::vector<Corner>>;

struct Section {
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    Rings rings() const { return Rings(corners, starts); }
};

Section sectionOf(const RingList &list)
{
    Section section;
    for (const auto &ring : list) {
        section.starts.push_back(section.corners.size());
        section.corners.insert(section.corners.end(), ring.begin(), ring.end());
    }
    return section;
}

SectionValues valuesOf(const RingList &list)
{
    const Section section = sectionOf(list);
    const auto holes = holesOf(section.rings());
    SectionValues values = sectionValues(section.rings(), holes);
    values.plastic = plasticValues(section.rings(), holes, values);
    return values;
}

Rational ratio(double numerator, double denominator = 1)
{
    return Rational(Dyadic(numerator), Dyadic(denominator));
}

std::vector<Corner> rectangle(double y, double z, double b, double h)
{
    return {{y, z}, {y + b, z}, {y + b, z + h}, {y, z + h}};
}

std::vector<Corner> reversed(std::vector<Corner> corners)
{
    std::reverse(corners.begin(), corners.end());
    return corners;
}

// Plastic values worked out by hand: the halving line from the areas of the rectangles the
// section is made of, the moduli as the first moments of the halves about it.
struct HandWorked {
    const char *name;
    RingList rings;
    Rational yPl, zPl, Wy, Wz;
};

class ByHand : public testing::TestWithParam<HandWorked>
{
};

TEST_P(ByHand, PlasticAxesAndModuliAreExact)
{
    const HandWorked &h = GetParam();
    const SectionValues v = valuesOf(h.rings);
    EXPECT_TRUE(withinUlps(v.plastic.yPl, h.yPl, kUlps)) << v.plastic.yPl;
    EXPECT_TRUE(withinUlps(v.plastic.zPl, h.zPl, kUlps)) << v.plastic.zPl;
    EXPECT_TRUE(withinUlps(v.plastic.Wy, h.Wy, kUlps)) << v.plastic.Wy;
    EXPECT_TRUE(withinUlps(v.plastic.Wz, h.Wz, kUlps)) << v.plastic.Wz;
    // The shape factors from the elastic moduli the program reports.
    EXPECT_DOUBLE_EQ(v.plastic.shapeYTop, v.plastic.Wy / v.WyTop);
    EXPECT_DOUBLE_EQ(v.plastic.shapeZLeft, v.plastic.Wz / v.WzLeft);
}

// An I-section: flanges 10 by 1, a web 0.5 by 10. Wpl,y = b tf (h - tf) + tw hw^2 / 4 =
// 110 + 12.5; Wpl,z = 2 tf b^2 / 4 + hw tw^2 / 4 = 50 + 0.625.
const std::vector<Corner> kI{{0, 0},   {10, 0}, {10, 1}, {5.25, 1},  {5.25, 11}, {10, 11},
                             {10, 12}, {0, 12}, {0, 11}, {4.75, 11}, {4.75, 1},  {0, 1}};
// A T-section: a flange 8 by 2 on a web 2 by 10, A = 36. From the top the flange holds 16
// and the web 2 more down to z = 9, the plastic axis, while the centroid lies at 23/3:
// Wpl,y = 16 * 2 + 2 * 1 * 0.5 + 2 * 9 * 4.5 = 114; Wpl,z = 2 * 8^2 / 4 + 10 * 2^2 / 4 = 42.
const std::vector<Corner> kT{{3, 0}, {5, 0}, {5, 10}, {8, 10}, {8, 12}, {0, 12}, {0, 10}, {3, 10}};

INSTANTIATE_TEST_SUITE_P(
    Table, ByHand,
    testing::Values(
        // b h^2 / 4 and h b^2 / 4, far from the origin.
        HandWorked{"rectangle",
                   {rectangle(1e6, -2e6, 3, 5)},
                   ratio(1e6 + 1.5),
                   ratio(-2e6 + 2.5),
                   ratio(18.75),
                   ratio(11.25)},
        HandWorked{"rectangle_clockwise",
                   {reversed(rectangle(0.5, 0.25, 0.3, 0.7))},
                   ratio(0.5) + ratio(0.3, 2),
                   ratio(0.25) + ratio(0.7, 2),
                   ratio(0.3) * ratio(0.7) * ratio(0.7) * ratio(1, 4),
                   ratio(0.7) * ratio(0.3) * ratio(0.3) * ratio(1, 4)},
        HandWorked{"i_section", {kI}, ratio(5), ratio(6), ratio(122.5), ratio(50.625)},
        HandWorked{"t_section", {kT}, ratio(4), ratio(9), ratio(114), ratio(42)},
        // 10 b h^2 / 4 less the hole's: 90 - 6 and 150 - 18.
        HandWorked{"hollow_rectangle",
                   {rectangle(0, 0, 10, 6), reversed(rectangle(2, 2, 6, 2))},
                   ratio(5),
                   ratio(3),
                   ratio(84),
                   ratio(132)},
        HandWorked{"hollow_rectangle_hole_same_way",
                   {rectangle(0, 0, 10, 6), rectangle(2, 2, 6, 2)},
                   ratio(5),
                   ratio(3),
                   ratio(84),
                   ratio(132)},
        // A hole off the middle, 2 by 8 at y = 1: the area up to y is 10 y to y = 1, then
        // 10 + 2 (y - 1) to y = 3, then 14 + 10 (y - 3), which is 42 at y = 29/5. About it,
        // the square's 10 (5.8^2 + 4.2^2) / 2 less the hole's 8 (4.8^2 - 2.8^2) / 2.
        HandWorked{"hole_off_the_middle",
                   {rectangle(0, 0, 10, 10), rectangle(1, 1, 2, 8)},
                   ratio(29, 5),
                   ratio(5),
                   ratio(250) - ratio(32),
                   ratio(978, 5)}),
    [](const testing::TestParamInfo<HandWorked> &info) { return info.param.name; });

TEST(PlasticValues, SectionInPartsIsHalvedInTheMiddleOfTheGap)
{
    // Two 4 by 4 squares 6 apart: every line between them halves the area; about the middle,
    // each square lies 5 away: Wpl,z = 2 * 16 * 5.
    const SectionValues v = valuesOf({rectangle(0, 0, 4, 4), rectangle(10, 0, 4, 4)});
    EXPECT_EQ(v.plastic.yPl, 7);
    EXPECT_EQ(v.plastic.Wz, 160);
    EXPECT_EQ(v.plastic.zPl, 2);
    EXPECT_EQ(v.plastic.Wy, 32);
}

TEST(PrincipalPlasticAxes, AQuarterTurnIsExact)
{
    // Wider than high: I eta is Iz, alpha = 90, and eta runs along z.
    const SectionValues v = valuesOf({rectangle(0, 0, 6, 2)});
    ASSERT_EQ(v.alpha, 90);
    EXPECT_EQ(v.plastic.Weta, 18); // h b^2 / 4
    EXPECT_EQ(v.plastic.Wzeta, 6); // b h^2 / 4
    EXPECT_EQ(v.plastic.etaPl, 0);
    EXPECT_EQ(v.plastic.zetaPl, 0);
}

TEST(PrincipalPlasticAxes, RotatedRectangleKeepsItsModuli)
{
    // 4 by 1 turned by 30 degrees: the principal axes are its sides, to the rounding of its
    // corners. The larger moment is about the short side's direction, 90 degrees from the
    // long one, so alpha = -60; Wpl,eta = h b^2 / 4 = 4, Wpl,zeta = b h^2 / 4 = 1.
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    std::vector<Corner> corners;
    for (const Corner &p : rectangle(-2, -0.5, 4, 1))
        corners.push_back({100 + c * p.y - s * p.z, 50 + s * p.y + c * p.z});
    const SectionValues v = valuesOf({corners});
    EXPECT_NEAR(v.alpha, -60, 1e-12);
    EXPECT_NEAR(v.plastic.Weta, 4, 1e-13);
    EXPECT_NEAR(v.plastic.Wzeta, 1, 1e-13);
    EXPECT_NEAR(v.plastic.etaPl, 0, 1e-13);
    EXPECT_NEAR(v.plastic.zetaPl, 0, 1e-13);
}

TEST(PrincipalPlasticAxes, LSectionHalvedThroughItsCentroid)
{
    // A = 6, S = (1, 1.5), tan alpha = 1/2: the line 2 y + z = 3.5 through S, parallel to
    // zeta, halves the L (1.5 + 0.5 + 1 = 3 below it), so eta_pl = 0 to the rounding.
    const SectionValues v = valuesOf({{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 4}, {0, 4}}});
    EXPECT_NEAR(v.alpha, std::atan(0.5) * 180 / M_PI, 1e-13);
    EXPECT_NEAR(v.plastic.etaPl, 0, 1e-15);
}

TEST(PlasticValues, SameWhereverARingStartsAndWhicheverWayItRuns)
{
    std::vector<Corner> outer{{0, 0}, {7, 0.5}, {6, 4}, {2.5, 5}, {-1, 3}};
    std::vector<Corner> hole{{1, 1}, {3, 1.5}, {2, 3}};
    const PlasticValues given = valuesOf({outer, hole}).plastic;
    std::rotate(outer.begin(), outer.begin() + 2, outer.end());
    const PlasticValues other = valuesOf({reversed(hole), reversed(outer)}).plastic;
    for (auto field :
         {&PlasticValues::yPl, &PlasticValues::zPl, &PlasticValues::etaPl, &PlasticValues::zetaPl,
          &PlasticValues::Wy, &PlasticValues::Wz, &PlasticValues::Weta, &PlasticValues::Wzeta})
        EXPECT_EQ(given.*field, other.*field);
}

// The part of a ring below z = c by Sutherland and Hodgman, with its area and the integral
// of z over it from the shoelace sums: a computation of its own to check the program by.
struct Below {
    long double area = 0;
    long double moment = 0;
};

Below belowOf(const std::vector<Corner> &ring, long double c)
{
    std::vector<std::pair<long double, long double>> clipped;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Corner &p = ring[i];
        const Corner &q = ring[(i + 1) % ring.size()];
        const bool pIn = p.z <= c;
        const bool qIn = q.z <= c;
        if (pIn)
            clipped.push_back({p.y, p.z});
        if (pIn != qIn) {
            const long double share = (c - p.z) / ((long double)q.z - p.z);
            clipped.push_back({p.y + share * ((long double)q.y - p.y), c});
        }
    }
    Below below;
    for (std::size_t i = 0; i < clipped.size(); ++i) {
        const auto [y1, z1] = clipped[i];
        const auto [y2, z2] = clipped[(i + 1) % clipped.size()];
        const long double cross = y1 * z2 - y2 * z1;
        below.area += cross / 2;
        below.moment += cross * (z1 + z2) / 6;
    }
    return below;
}

TEST(PlasticValues, HalvesRandomSectionsWithHoles)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> radius(3, 5);
    for (int k = 0; k < 200; ++k) {
        // A star-shaped ring around the origin and a small triangle hole inside it.
        std::vector<Corner> outer;
        const int corners = 5 + k % 20;
        for (int i = 0; i < corners; ++i) {
            const double angle = 2 * M_PI * i / corners;
            const double r = radius(random);
            outer.push_back({r * std::cos(angle), r * std::sin(angle)});
        }
        const std::vector<Corner> hole{{0.5, 0.2}, {-0.3, 1.5}, {-1, -0.5}};
        const SectionValues v = valuesOf({outer, hole});
        const long double zPl = v.plastic.zPl;
        const Below outerBelow = belowOf(outer, zPl);
        const Below holeBelow = belowOf(reversed(hole), zPl);
        const long double areaBelow = outerBelow.area + holeBelow.area;
        EXPECT_NEAR(double(areaBelow), v.A / 2, 1e-13 * v.A) << k;
        // Wpl,y = integral of |z - zpl|: above, (Sz - Sz below) - zpl (A - A below); below,
        // zpl A below - Sz below.
        const long double sz = (long double)v.zs * v.A;
        const long double momentBelow = outerBelow.moment + holeBelow.moment;
        const long double expected =
            (sz - momentBelow) - zPl * (v.A - areaBelow) + (zPl * areaBelow - momentBelow);
        EXPECT_NEAR(v.plastic.Wy, double(expected), 1e-12 * v.plastic.Wy) << k;
    }
}

} // namespace
