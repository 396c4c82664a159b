// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/plastic/composite_plastic.h"

#include "arcs/arc_fixtures.h"

#include "section/check/ring_nesting.h"
#include "section/elastic/arc_section.h"
#include "section/elastic/section_values.h"
#include "section/plastic/arc_plastic.h"
#include "section/plastic/plastic_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t kHole = RingMaterials::kHole;
constexpr std::size_t kOut = RingMaterials::kOutside;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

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

std::vector<Corner> rectangle(double y, double z, double b, double h)
{
    return {{y, z}, {y + b, z}, {y + b, z + h}, {y, z + h}};
}

std::vector<Corner> reversed(std::vector<Corner> corners)
{
    std::reverse(corners.begin(), corners.end());
    return corners;
}

// Materials of the given yield stresses (E and nu play no part here), by ring.
RingMaterials materialsOf(const std::vector<std::optional<double>> &fy,
                          std::vector<std::size_t> inside, std::vector<std::size_t> parent)
{
    RingMaterials materials;
    for (std::size_t m = 0; m < fy.size(); ++m)
        materials.materials.push_back({std::string(1, char('A' + m)), 1.0 + double(m), 0.3, fy[m]});
    materials.inside = std::move(inside);
    materials.parent = std::move(parent);
    return materials;
}

CompositeAxes axesOf(const SectionValues &values)
{
    return {values.ys, values.zs, values.alpha};
}

void expectScaled(const CompositePlasticValues &c, const PlasticValues &p, double A, double fy,
                  const std::string &name)
{
    EXPECT_EQ(c.Npl, fy * A) << name;
    EXPECT_EQ(c.yPl, p.yPl) << name;
    EXPECT_EQ(c.zPl, p.zPl) << name;
    EXPECT_EQ(c.etaPl, p.etaPl) << name;
    EXPECT_EQ(c.zetaPl, p.zetaPl) << name;
    EXPECT_EQ(c.MplY, fy * p.Wy) << name;
    EXPECT_EQ(c.MplZ, fy * p.Wz) << name;
    EXPECT_EQ(c.MplEta, fy * p.Weta) << name;
    EXPECT_EQ(c.MplZeta, fy * p.Wzeta) << name;
}

// Sections whose materials all yield at the same fy, and the section of one material that
// they are: the rings that fill with another material of the same fy left out, since they
// replace what they cover with the same.
struct SameYield {
    std::string name;
    RingList rings;
    RingMaterials materials;
    RingList oneMaterial;
};

TEST(CompositePlastic, OneYieldStressGivesTheOneMaterialValuesTimesFy)
{
    const double fy = 235;
    const std::vector<Corner> l = {{0, 0}, {6, 0}, {6, 1}, {1, 1}, {1, 5}, {0, 5}};
    const std::vector<SameYield> rows = {
        {"an L, one material", {l}, materialsOf({fy}, {0}, {kOut}), {l}},
        {"a tilted box with a hole",
         {{{0, 0}, {4, 1}, {3, 5}, {-1, 4}}, reversed(rectangle(0.5, 1.5, 2, 1))},
         materialsOf({fy}, {0, kHole}, {kOut, 0}),
         {{{0, 0}, {4, 1}, {3, 5}, {-1, 4}}, reversed(rectangle(0.5, 1.5, 2, 1))}},
        {"two plates glued, two materials",
         {rectangle(0, 0, 5, 1), rectangle(1, 1, 2, 3)},
         materialsOf({fy, fy}, {0, 1}, {kOut, kOut}),
         {rectangle(0, 0, 5, 1), rectangle(1, 1, 2, 3)}},
        {"an inclusion of the same fy",
         {{{0, 0}, {7, 0}, {7, 3}, {0, 5}}, rectangle(1, 1, 2, 1)},
         materialsOf({fy, fy}, {0, 1}, {kOut, 0}),
         {{{0, 0}, {7, 0}, {7, 3}, {0, 5}}}},
        {"a hole in an inclusion of the same fy",
         {rectangle(0, 0, 8, 6), rectangle(1, 1, 4, 3), rectangle(2, 2, 1, 1)},
         materialsOf({fy, fy}, {0, 1, kHole}, {kOut, 0, 1}),
         {rectangle(0, 0, 8, 6), rectangle(2, 2, 1, 1)}},
    };
    for (const SameYield &row : rows) {
        const Section section = sectionOf(row.rings);
        const Section one = sectionOf(row.oneMaterial);
        const std::vector<bool> holes = holesOf(one.rings());
        const SectionValues values = sectionValues(one.rings(), holes);
        const std::optional<CompositePlasticValues> c =
            compositePlasticValues(section.rings(), row.materials, axesOf(values));
        ASSERT_TRUE(c) << row.name;
        expectScaled(*c, plasticValues(one.rings(), holes, values), values.A, fy, row.name);
    }
}

TEST(CompositePlastic, OneYieldStressWithArcsGivesTheOneMaterialValuesTimesFy)
{
    const double fy = 355;
    struct Row {
        std::string name;
        std::vector<BulgeRing> rings;
        RingMaterials materials;
        std::vector<BulgeRing> oneMaterial;
    };
    const std::vector<Row> rows = {
        {"a filleted L", {filletedL()}, materialsOf({fy}, {0}, {kOut}), {filletedL()}},
        {"a tube",
         {circle(1, 2, 3), circle(1.5, 2, 2, false)},
         materialsOf({fy}, {0, kHole}, {kOut, 0}),
         {circle(1, 2, 3), circle(1.5, 2, 2, false)}},
        {"a tube filled with the same fy",
         {circle(1, 2, 3), circle(1.5, 2, 2, false)},
         materialsOf({fy, fy}, {0, 1}, {kOut, 0}),
         {circle(1, 2, 3)}},
    };
    for (const Row &row : rows) {
        std::vector<bool> holes;
        for (const std::size_t depth : nestingDepths(row.oneMaterial))
            holes.push_back(depth % 2 == 1);
        const SectionValues values = arcSectionValues(row.oneMaterial, holes);
        const std::optional<CompositePlasticValues> c =
            compositePlasticValues(row.rings, row.materials, axesOf(values));
        ASSERT_TRUE(c) << row.name;
        expectScaled(*c, arcPlasticValues(row.oneMaterial, holes, values), values.A, fy, row.name);
    }
}

// Closed forms of polygons of two yield stresses, the balancing axes from the forces of the
// rectangles they are made of, the moments as fy times the first moments about them.
//
// Two plates of width b stacked, the lower of height h1 and fy1, the upper of h2 and fy2,
// forces F1 = fy1 b h1 and F2 = fy2 b h2: N_pl = F1 + F2. Each is symmetric about y = b/2,
// so y_pl = b/2 and M_pl,z = (F1 + F2) b / 4.
//   b 2, h1 1, fy1 3; h2 4, fy2 1: F1 = 6 < F2 = 8, the axis in the upper plate at
//     z = 1 + (8 - 6) / (2 * 1 * 2) = 1.5; M_pl,y = 3*2*(1.5^2 - 0.5^2)/2 + 1*2*(0.5^2 + 3.5^2)/2
//     = 6 + 12.5 = 18.5, M_pl,z = 14 * 2 / 4 = 7.
//   b 1, h1 2, fy1 4; h2 2, fy2 1: F1 = 8 > F2 = 2, half 5 reached in the lower plate at
//     z = 5/4; M_pl,y = 4*(1.25^2 + 0.75^2)/2 + 1*(2.75^2 - 0.75^2)/2 = 4.25 + 3.5 = 7.75,
//     M_pl,z = 10 / 4 = 2.5.
//   b 1, h1 1, fy1 2; h2 2, fy2 1: F1 = F2, the axis on the shared edge z = 1;
//     M_pl,y = 2*1/2 + 1*4/2 = 3, M_pl,z = 4 / 4 = 1.
// A 4 by 4 plate of fy 1 with an inclusion [1, 2] x [1, 3] of fy 3 (3 - 1 = 2 more than what
// it replaces): N_pl = 16 + 2*2 = 20; both symmetric about z = 2, so z_pl = 2 and
// M_pl,y = 4*(2^2/2)*2 + 2*1*(1^2/2)*2 = 16 + 2 = 18. Across, the force left of y in [1, 2]
// is 4y + 4(y - 1) = 10 at y = 7/4; M_pl,z = 4*(1.75^2 + 2.25^2)/2 + 4*(0.75^2 + 0.25^2)/2
// = 16.25 + 1.25 = 17.5. Given clockwise, the rings must weigh the same.
// A 4 by 4 plate of fy 2 with a weaker inclusion [2.5, 3.5] x [1, 3] of fy 1, weighing
// 1 - 2 = -1: N_pl = 32 - 2 = 30, z_pl = 2 by symmetry, M_pl,y = 2*16 - 1*1 = 31; the force
// left of y < 2.5 is 8y = 15 at y = 15/8, M_pl,z = 8*(1.875^2 + 2.125^2)/2
// - 2*(1.625^2 - 0.625^2)/2 = 32.125 - 2.25 = 29.875.
struct ClosedForm {
    std::string name;
    RingList rings;
    RingMaterials materials;
    double Npl, yPl, zPl, MplY, MplZ;
};

std::vector<ClosedForm> closedForms()
{
    const auto stacked = [](double b, double h1, double h2) {
        return RingList{rectangle(0, 0, b, h1), rectangle(0, h1, b, h2)};
    };
    const RingMaterials two = materialsOf({1, 1}, {0, 1}, {kOut, kOut});
    const auto fy = [&](double fy1, double fy2) {
        RingMaterials m = two;
        m.materials[0].fy = fy1;
        m.materials[1].fy = fy2;
        return m;
    };
    const RingList included = {rectangle(0, 0, 4, 4), rectangle(1, 1, 1, 2)};
    const RingMaterials inclusion = materialsOf({1, 3}, {0, 1}, {kOut, 0});
    const RingList weaker = {rectangle(0, 0, 4, 4), rectangle(2.5, 1, 1, 2)};
    return {
        {"weaker plate below", stacked(2, 1, 4), fy(3, 1), 14, 1, 1.5, 18.5, 7},
        {"stronger plate below", stacked(1, 2, 2), fy(4, 1), 10, 0.5, 1.25, 7.75, 2.5},
        {"balanced on the joint", stacked(1, 1, 2), fy(2, 1), 4, 0.5, 1, 3, 1},
        {"plates given clockwise",
         {reversed(rectangle(0, 0, 2, 1)), reversed(rectangle(0, 1, 2, 4))},
         fy(3, 1),
         14,
         1,
         1.5,
         18.5,
         7},
        {"inclusion", included, inclusion, 20, 1.75, 2, 18, 17.5},
        {"inclusion given clockwise",
         {reversed(included[0]), reversed(included[1])},
         inclusion,
         20,
         1.75,
         2,
         18,
         17.5},
        {"weaker inclusion", weaker, materialsOf({2, 1}, {0, 1}, {kOut, 0}), 30, 1.875, 2, 31,
         29.875},
    };
}

TEST(CompositePlastic, TwoYieldStressesMatchTheirClosedForms)
{
    for (const ClosedForm &row : closedForms()) {
        const Section section = sectionOf(row.rings);
        // Axes anywhere: the balancing axes along y and z do not depend on them.
        const CompositeAxes axes{0.25, 1.125, 0};
        const std::optional<CompositePlasticValues> c =
            compositePlasticValues(section.rings(), row.materials, axes);
        ASSERT_TRUE(c) << row.name;
        EXPECT_DOUBLE_EQ(c->Npl, row.Npl) << row.name;
        EXPECT_DOUBLE_EQ(c->yPl, row.yPl) << row.name;
        EXPECT_DOUBLE_EQ(c->zPl, row.zPl) << row.name;
        EXPECT_DOUBLE_EQ(c->MplY, row.MplY) << row.name;
        EXPECT_DOUBLE_EQ(c->MplZ, row.MplZ) << row.name;
        // eta along y: zeta = z - zs, eta = y - ys.
        EXPECT_DOUBLE_EQ(c->zetaPl, row.zPl - axes.zs) << row.name;
        EXPECT_DOUBLE_EQ(c->etaPl, row.yPl - axes.ys) << row.name;
        EXPECT_DOUBLE_EQ(c->MplEta, row.MplY) << row.name;
        EXPECT_DOUBLE_EQ(c->MplZeta, row.MplZ) << row.name;
        // eta along z: zeta = -(y - ys), eta = z - zs.
        const std::optional<CompositePlasticValues> turned =
            compositePlasticValues(section.rings(), row.materials, {axes.ys, axes.zs, 90});
        ASSERT_TRUE(turned) << row.name;
        EXPECT_DOUBLE_EQ(turned->zetaPl, axes.ys - row.yPl) << row.name;
        EXPECT_DOUBLE_EQ(turned->etaPl, row.zPl - axes.zs) << row.name;
        EXPECT_DOUBLE_EQ(turned->MplEta, row.MplZ) << row.name;
        EXPECT_DOUBLE_EQ(turned->MplZeta, row.MplY) << row.name;
    }
}

// Turned about the origin by 30 degrees with its axes, a section has about eta and zeta the
// values it had about y and z.
TEST(CompositePlastic, TurnedSectionKeepsItsValuesAboutItsPrincipalAxes)
{
    const double angle = 30 * std::acos(-1.0) / 180;
    const auto turned = [&](double y, double z) {
        return Corner{y * std::cos(angle) - z * std::sin(angle),
                      y * std::sin(angle) + z * std::cos(angle)};
    };
    for (const ClosedForm &row : closedForms()) {
        RingList rings;
        for (const auto &ring : row.rings) {
            rings.emplace_back();
            for (const Corner &corner : ring)
                rings.back().push_back(turned(corner.y, corner.z));
        }
        const Section section = sectionOf(rings);
        const Corner centre = turned(0.25, 1.125);
        const std::optional<CompositePlasticValues> c =
            compositePlasticValues(section.rings(), row.materials, {centre.y, centre.z, 30});
        ASSERT_TRUE(c) << row.name;
        EXPECT_NEAR(c->Npl, row.Npl, 1e-14 * row.Npl) << row.name;
        EXPECT_NEAR(c->zetaPl, row.zPl - 1.125, 1e-14) << row.name;
        EXPECT_NEAR(c->etaPl, row.yPl - 0.25, 1e-14) << row.name;
        EXPECT_NEAR(c->MplEta, row.MplY, 1e-14 * row.MplY) << row.name;
        EXPECT_NEAR(c->MplZeta, row.MplZ, 1e-14 * row.MplZ) << row.name;
    }
}

// A steel tube of radius R filled with concrete, fy_s and fy_c: the disc of radius r weighs
// fy_c - fy_s, less than nothing. N_pl = fy_s pi (R^2 - r^2) + fy_c pi r^2; every axis through
// the middle balances, and a disc of radius a has the integral of |z| 4 a^3 / 3, so
// M_pl = fy_s 4 (R^3 - r^3) / 3 + fy_c 4 r^3 / 3 about each. A hole in the concrete (a
// spun pipe) takes fy_c pi a^2 and fy_c 4 a^3 / 3 away again.
TEST(CompositePlastic, FilledTubeMatchesItsClosedForm)
{
    const long double fs = 355;
    const long double fc = 30;
    const long double R = 0.2;
    const long double r = 0.19;
    const long double a = 0.05;
    const auto relative = [](double value, long double expected) {
        return std::fabs(static_cast<long double>(value) - expected) / std::fabs(expected);
    };
    struct Row {
        std::string name;
        std::vector<BulgeRing> rings;
        RingMaterials materials;
        long double Npl, Mpl;
    };
    const long double filledN = fs * kPi * (R * R - r * r) + fc * kPi * r * r;
    const long double filledM = fs * 4 * (R * R * R - r * r * r) / 3 + fc * 4 * r * r * r / 3;
    const double y = 1.5;
    const double z = -2;
    const std::vector<Row> rows = {
        {"filled",
         {circle(y, z, double(R)), circle(y, z, double(r))},
         materialsOf({double(fs), double(fc)}, {0, 1}, {kOut, 0}),
         filledN,
         filledM},
        {"filled, the core clockwise",
         {circle(y, z, double(R)), circle(y, z, double(r), false)},
         materialsOf({double(fs), double(fc)}, {0, 1}, {kOut, 0}),
         filledN,
         filledM},
        {"filled round a hole",
         {circle(y, z, double(R)), circle(y, z, double(r)), circle(y, z, double(a), false)},
         materialsOf({double(fs), double(fc)}, {0, 1, kHole}, {kOut, 0, 1}),
         filledN - fc * kPi * a * a,
         filledM - fc * 4 * a * a * a / 3},
    };
    for (const Row &row : rows) {
        for (const double alpha : {0.0, 30.0}) {
            const std::optional<CompositePlasticValues> c =
                compositePlasticValues(row.rings, row.materials, {y, z, alpha});
            ASSERT_TRUE(c) << row.name;
            EXPECT_LT(relative(c->Npl, row.Npl), 1e-15) << row.name;
            EXPECT_NEAR(c->yPl, y, 1e-15) << row.name;
            EXPECT_NEAR(c->zPl, z, 1e-15) << row.name;
            EXPECT_NEAR(c->etaPl, 0, 1e-15) << row.name;
            EXPECT_NEAR(c->zetaPl, 0, 1e-15) << row.name;
            for (const double M : {c->MplY, c->MplZ, c->MplEta, c->MplZeta})
                EXPECT_LT(relative(M, row.Mpl), 1e-14) << row.name << " " << alpha;
        }
    }
}

TEST(CompositePlastic, NoValuesWhereAMaterialHasNoYieldStress)
{
    const Section section = sectionOf({rectangle(0, 0, 2, 1), rectangle(0, 1, 2, 1)});
    const RingMaterials materials = materialsOf({235, std::nullopt}, {0, 1}, {kOut, kOut});
    EXPECT_FALSE(compositePlasticValues(section.rings(), materials, {1, 1, 0}));
    const std::vector<BulgeRing> tube = {circle(0, 0, 2), circle(0, 0, 1)};
    EXPECT_FALSE(compositePlasticValues(tube, materialsOf({std::nullopt, 30}, {0, 1}, {kOut, 0}),
                                        {0, 0, 0}));
    // The default material of a section without materials has none either.
    EXPECT_FALSE(compositePlasticValues(
        section.rings(), materialsOf({std::nullopt}, {0, 0}, {kOut, kOut}), {1, 1, 0}));
}

} // namespace
