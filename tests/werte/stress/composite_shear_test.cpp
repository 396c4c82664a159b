// SPDX-License-Identifier: GPL-3.0-or-later

// The shear and von Mises stresses of sections of several materials, from the composite
// finite elements: in material m τ = G_m θ' (∇ω − (z, −y)) from Mx and τ = G_m ∇ψ from Vy,
// Vz (composite_stress.h), checked against closed forms, against the one-material stresses
// where the moduli are alike, and against the forces they come from.

#include "composite_fixture.h"

#include "section/fem/p2_triangle.h"
#include "section/stress/stress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using fixture::circle;
using fixture::Outline;
using fixture::rectangle;
using stress::CompositeStress;
using stress::Forces;
using torsion::Point;

constexpr std::size_t outside = RingMaterials::kOutside;
constexpr std::size_t hole = RingMaterials::kHole;

const Material steel{"steel", 210000, 0.3, 235}, alu{"alu", 70000, 0.33, 160},
    concrete{"concrete", 30000, 0.2, {}}, timber{"timber", 11000, 0.4, {}};

// A bimetal strip: steel 10 by 1 under aluminium 10 by 1, sharing the edge z = 1.
fixture::Composite bimetal(bool meshed = true)
{
    return fixture::composite({rectangle(10, 1), rectangle(10, 1, 0, 1)}, {steel, alu}, {0, 1},
                              {outside, outside}, meshed);
}

// A concrete core of radius a in a steel tube of outer radius b, sharing the circle r = a.
constexpr double kCore = 1, kTube = 1.25;
constexpr int kCorners = 96;
fixture::Composite coreInTube()
{
    return fixture::composite({circle(kCorners, kTube), circle(kCorners, kCore)}, {steel, concrete},
                              {0, 1}, {outside, 0});
}

// A timber beam 2 by 4 with a steel plate inside it and a hole.
fixture::Composite timberWithPlate(bool meshed = true)
{
    return fixture::composite(
        {rectangle(2, 4), rectangle(0.2, 2, 0.8, 1), rectangle(0.2, 0.2, 1.5, 3)}, {timber, steel},
        {0, 1, hole}, {outside, 0, 0}, meshed);
}

// The material of each node of the field, from the elements; -1 for a node that elements of
// two materials share (which a split field has none of).
std::vector<long> nodeMaterials(const CompositeStress &c)
{
    std::vector<long> of(c.field.nodes.size(), -2);
    for (std::size_t j = 0; j < c.field.elements.size(); ++j) {
        for (const std::uint32_t node : c.field.elements[j]) {
            const long m = c.elementMaterial[j];
            of[node] = of[node] == -2 || of[node] == m ? m : -1;
        }
    }
    return of;
}

const stress::MaterialSigma &ofMaterial(const CompositeStress &c, std::size_t m)
{
    const auto found = std::find_if(c.materials.begin(), c.materials.end(),
                                    [m](const auto &s) { return s.material == m; });
    EXPECT_NE(found, c.materials.end());
    return *found;
}

} // namespace

// The fields ride along: the values are those of the analysis without them, bit for bit, and
// each element's weight is its material's G over that of the first ring's material.
TEST(CompositeFields, LeaveTheValuesAsTheyAre)
{
    for (const fixture::Composite &c : {bimetal(), coreInTube(), timberWithPlate()}) {
        const torsion::CompositeResult plain = torsion::analyseComposite(c.rings(), c.materials);
        const torsion::CompositeResult &with = c.fe;
        const std::array<double, 14> a{plain.GI_T,         plain.EI_w,
                                       plain.y_M,          plain.z_M,
                                       plain.GA_s_y,       plain.GA_s_z,
                                       plain.meshSize,     plain.GI_T_error,
                                       plain.EI_w_error,   plain.y_M_error,
                                       plain.z_M_error,    plain.GA_s_y_error,
                                       plain.GA_s_z_error, static_cast<double>(plain.elements)};
        const std::array<double, 14> b{with.GI_T,         with.EI_w,
                                       with.y_M,          with.z_M,
                                       with.GA_s_y,       with.GA_s_z,
                                       with.meshSize,     with.GI_T_error,
                                       with.EI_w_error,   with.y_M_error,
                                       with.z_M_error,    with.GA_s_y_error,
                                       with.GA_s_z_error, static_cast<double>(with.elements)};
        EXPECT_EQ(a, b);
        ASSERT_EQ(c.fields.elements.size(), with.elements);
        ASSERT_EQ(c.fields.material.size(), with.elements);
        ASSERT_EQ(c.fields.G.size(), with.elements);
        const double G_ref = c.materials.materials[c.materials.inside[0]].G();
        for (std::size_t j = 0; j < with.elements; ++j)
            ASSERT_EQ(c.fields.G[j], c.materials.materials[c.fields.material[j]].G() / G_ref) << j;
    }
}

// Two rectangles of two materials with the same E and ν are one rectangle of one material:
// σx is today's to the last digits (the same plane, rounded in another order), τ, σv and the
// points' stresses within the finite elements' error (the composite mesh has the joint as an
// edge, and its nodes' means take one side only).
TEST(CompositeStress, EqualModuliGiveTheStressesOfOneMaterial)
{
    const Material upper{"upper", steel.E, steel.nu, {}}, lower{"lower", steel.E, steel.nu, {}};
    const fixture::Composite two = fixture::composite({rectangle(10, 1), rectangle(10, 1, 0, 1)},
                                                      {lower, upper}, {0, 1}, {outside, outside});
    const fixture::Section one = fixture::section({rectangle(10, 2)});
    const Forces f{.N = 3, .Vy = 5, .Vz = -7, .Mx = 11, .My = 13, .Mz = -17};
    const std::vector<Point> at{{5, 0.5}, {2, 1.5}, {7.5, 1}};
    const CompositeStress c = two.stresses(f, at);
    const stress::StressResult s = one.stresses(f, at);
    ASSERT_EQ(c.materials.size(), 2u);

    double tauMax = 0, misesMax = 0;
    for (const stress::MaterialSigma &m : c.materials) {
        for (const stress::Extreme *e : {&m.sigmaMin, &m.sigmaMax})
            EXPECT_DOUBLE_EQ(e->value, s.normal.at(e->y, e->z));
        tauMax = std::max(tauMax, m.tauMax.value);
        misesMax = std::max(misesMax, m.misesMax.value);
    }
    EXPECT_DOUBLE_EQ(std::min(c.materials[0].sigmaMin.value, c.materials[1].sigmaMin.value),
                     s.sigmaMin.value);
    EXPECT_DOUBLE_EQ(std::max(c.materials[0].sigmaMax.value, c.materials[1].sigmaMax.value),
                     s.sigmaMax.value);
    // Where the meshes differ the stresses differ by about the finite elements' own error.
    const double tolerance = s.tauError * s.tauMax.value;
    ASSERT_LT(s.tauError, 0.05);
    EXPECT_NEAR(tauMax, s.tauMax.value, tolerance);
    EXPECT_NEAR(misesMax, s.misesMax.value, tolerance);

    // The point on the joint has a row for each material, both equal to the one material's.
    ASSERT_EQ(c.points.size(), 4u);
    const std::size_t of[] = {0, 1, 2, 2};
    const std::size_t material[] = {0, 1, 0, 1};
    for (std::size_t k = 0; k < c.points.size(); ++k) {
        SCOPED_TRACE(k);
        const stress::PointStress &p = c.points[k].stress, &q = s.points[of[k]];
        EXPECT_EQ(c.points[k].point, of[k]);
        EXPECT_EQ(c.points[k].material, material[k]);
        EXPECT_DOUBLE_EQ(p.sigma, q.sigma);
        EXPECT_NEAR(p.tauY, q.tauY, tolerance);
        EXPECT_NEAR(p.tauZ, q.tauZ, tolerance);
        EXPECT_NEAR(p.mises, q.mises, tolerance);
    }
}

// Torsion of a concrete core in a steel tube. A circle does not warp (ω = 0), so in each
// material τ = G_m θ' r, tangential, with θ' = Mx / (Gc Jc + Gt Jt), Jc = π a⁴ / 2 and
// Jt = π (b⁴ − a⁴) / 2: τ jumps at the interface by Gt / Gc. The 96-gons are within 1e-3
// of the circles.
TEST(CompositeStress, CoreInTubeTwistsAsTwoCircles)
{
    const fixture::Composite c = coreInTube();
    const double a = kCore, b = kTube, Gt = steel.G(), Gc = concrete.G();
    const double pi = std::numbers::pi;
    const double Jc = pi * std::pow(a, 4) / 2, Jt = pi * (std::pow(b, 4) - std::pow(a, 4)) / 2;
    const double GJ = Gc * Jc + Gt * Jt;
    EXPECT_NEAR(c.fe.GI_T, GJ, 2e-3 * GJ);
    const double Mx = 1e6, theta = Mx / GJ;
    const std::vector<Point> at{{a / 2, 0}, {0, (a + b) / 2}, {a, 0}};
    const CompositeStress s = c.stresses({.Mx = Mx}, at);
    // Inside, the stresses are within 3e-3 of the circles'. The largest lie on the outline,
    // in the middle of a 96-gon's edge (r = b cos(π / 96)), where a flat edge gathers a
    // little more than a circle: within 2e-2.
    const double tolerance = 3e-3;
    for (const auto &[m, G, r] : {std::tuple{0, Gt, b}, std::tuple{1, Gc, a}}) {
        const stress::Extreme &largest = ofMaterial(s, m).tauMax;
        EXPECT_NEAR(largest.value, G * theta * r, 2e-2 * G * theta * r);
        EXPECT_NEAR(std::hypot(largest.y, largest.z), r, 1e-3 * r);
    }

    struct Expected {
        std::size_t material;
        double tauY, tauZ; // τ = G θ' (−z, y)
    };
    const Expected expected[] = {
        {1, 0, Gc * theta * a / 2},
        {0, -Gt * theta * (a + b) / 2, 0},
        {0, 0, Gt * theta * a}, // the interface: the tube's side
        {1, 0, Gc * theta * a}, // and the core's
    };
    ASSERT_EQ(s.points.size(), std::size(expected));
    for (std::size_t k = 0; k < s.points.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.points[k].material, expected[k].material);
        EXPECT_NEAR(s.points[k].stress.tauY, expected[k].tauY, tolerance * Gt * theta * b);
        EXPECT_NEAR(s.points[k].stress.tauZ, expected[k].tauZ, tolerance * Gt * theta * b);
        EXPECT_EQ(s.points[k].stress.sigma, 0);
    }
}

// The stresses of a bimetal strip balance the forces (equilibrium_test.cpp for one material):
// σx = E_m ε and τ of each element are linear, so the edge midpoints integrate them and their
// first moments exactly. ∫ τxz dA = Vz holds only with each material's own G (the shear
// function's equation is weighted with it), and the torque of Vy, Vz about the shear centre
// is 0 because the shear centre is that of the same weighted equations.
TEST(CompositeStress, BimetalStripBalancesTheForces)
{
    const fixture::Composite c = bimetal();
    const torsion::SectionFields &f = c.fields;
    const Forces cases[] = {{.Vz = 100},
                            {.Vy = 40},
                            {.Mx = 50},
                            {.N = 300, .Vy = -20, .Vz = 100, .Mx = 50, .My = 1000, .Mz = -400}};
    for (const Forces &forces : cases) {
        const CompositeStress s = c.stresses(forces);
        long double N = 0, Vy = 0, Vz = 0, Mx = 0, My = 0, Mz = 0;
        for (std::size_t j = 0; j < f.elements.size(); ++j) {
            const torsion::Element &e = f.elements[j];
            std::array<Point, 3> p;
            for (std::size_t i = 0; i < 3; ++i)
                p[i] = {f.origin.y + f.scale * f.nodes[e[i]].y,
                        f.origin.z + f.scale * f.nodes[e[i]].z};
            const long double area =
                ((static_cast<long double>(p[1].y) - p[0].y) * (p[2].z - p[0].z) -
                 (static_cast<long double>(p[2].y) - p[0].y) * (p[1].z - p[0].z)) /
                2;
            const double E = c.materials.materials[f.material[j]].E;
            for (const auto &L : torsion::EdgeMidpointRule::points) {
                const double y = L[0] * p[0].y + L[1] * p[1].y + L[2] * p[2].y;
                const double z = L[0] * p[0].z + L[1] * p[1].z + L[2] * p[2].z;
                const long double w = area * torsion::EdgeMidpointRule::weight;
                const long double sigma = E * s.strain.at(y, z);
                const auto tau = stress::elementShear(f, forces, j, L);
                N += w * sigma;
                My += w * sigma * (z - c.values.zs);
                Mz -= w * sigma * (y - c.values.ys);
                Vy += w * tau[0];
                Vz += w * tau[1];
                Mx += w * ((y - c.fe.y_M) * tau[1] - (z - c.fe.z_M) * tau[0]);
            }
        }
        const double scale = std::fabs(forces.N) + std::fabs(forces.Vy) + std::fabs(forces.Vz) +
                             std::fabs(forces.Mx) + std::fabs(forces.My) + std::fabs(forces.Mz);
        const double tolerance = 1e-6 * scale;
        EXPECT_NEAR(static_cast<double>(N), forces.N, tolerance);
        EXPECT_NEAR(static_cast<double>(Vy), forces.Vy, tolerance);
        EXPECT_NEAR(static_cast<double>(Vz), forces.Vz, tolerance);
        EXPECT_NEAR(static_cast<double>(Mx), forces.Mx, tolerance);
        EXPECT_NEAR(static_cast<double>(My), forces.My, tolerance);
        EXPECT_NEAR(static_cast<double>(Mz), forces.Mz, tolerance);
    }
}

// The field for pictures: no node is shared by elements of two materials, so σx at the joint
// of the strip takes both values, E_m ε for each, and τ is each material's own mean there.
TEST(CompositeStress, FieldSplitsTheNodesWhereMaterialsMeet)
{
    const fixture::Composite c = bimetal();
    const CompositeStress s = c.stresses({.Vz = 100, .My = 1000});
    ASSERT_EQ(s.elementMaterial.size(), s.field.elements.size());
    ASSERT_FALSE(s.field.elements.empty());
    const std::vector<long> material = nodeMaterials(s);
    std::size_t onJoint[2] = {0, 0};
    for (std::size_t i = 0; i < s.field.nodes.size(); ++i) {
        ASSERT_GE(material[i], 0) << "node " << i << " is shared by two materials";
        const Point &p = s.field.nodes[i];
        const double E = c.materials.materials[static_cast<std::size_t>(material[i])].E;
        EXPECT_EQ(s.field.sigma[i], E * s.strain.at(p.y, p.z));
        EXPECT_EQ(s.field.mises[i],
                  static_cast<double>(
                      std::sqrt(static_cast<long double>(s.field.sigma[i]) * s.field.sigma[i] +
                                3.0L * s.field.tau[i] * s.field.tau[i])));
        if (p.z == 1)
            ++onJoint[material[i]];
    }
    // Every node on the joint is there once for each side.
    EXPECT_GT(onJoint[0], 10u);
    EXPECT_EQ(onJoint[0], onJoint[1]);
    EXPECT_EQ(s.field.nodes.size(), c.fields.nodes.size() + onJoint[0]);
    // The largest |τ| and σv of each material are those of its own nodes.
    for (const stress::MaterialSigma &m : s.materials) {
        double tau = 0;
        for (std::size_t i = 0; i < s.field.nodes.size(); ++i) {
            if (material[i] == static_cast<long>(m.material))
                tau = std::max(tau, s.field.tau[i]);
        }
        EXPECT_EQ(m.tauMax.value, tau);
        EXPECT_GT(tau, 0);
    }
    EXPECT_GT(s.tauError, 0);
    EXPECT_LT(s.tauError, 0.1);
}

// Where a point lies: the material of the innermost ring around it, a row for each material
// on a boundary they share, an error for a point in a hole or outside, with and without the
// finite elements. σx in each row is that material's E times the strain.
TEST(CompositeStress, PointsTakeTheMaterialAroundThem)
{
    struct Row {
        const char *name;
        bool timber; // else the bimetal strip
        Point at;
        std::vector<std::size_t> materials; // empty: outside
    };
    const Row rows[] = {
        {"in the lower layer", false, {5, 0.5}, {0}},
        {"in the upper layer", false, {2, 1.5}, {1}},
        {"on the joint", false, {3, 1}, {0, 1}},
        {"at the joint's end", false, {10, 1}, {0, 1}},
        {"on the outline", false, {10, 0.5}, {0}},
        {"beside the strip", false, {10.5, 1}, {}},
        {"in the timber", true, {0.4, 2}, {0}},
        {"in the plate", true, {0.9, 2}, {1}},
        {"on the plate's edge", true, {0.8, 2}, {0, 1}},
        {"in the hole", true, {1.6, 3.1}, {}},
        {"on the hole's edge", true, {1.5, 3.1}, {0}},
    };
    const fixture::Composite sections[2][2] = {{bimetal(false), bimetal()},
                                               {timberWithPlate(false), timberWithPlate()}};
    for (const bool meshed : {false, true}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(row.name) + (meshed ? ", meshed" : ""));
            const fixture::Composite &c = sections[row.timber][meshed];
            const Forces f{.N = 100, .My = 1000, .Mz = 50};
            const std::vector<Point> at{row.at};
            if (row.materials.empty()) {
                try {
                    c.stresses(f, at);
                    ADD_FAILURE() << "no error";
                } catch (const stress::PointOutside &e) {
                    char expected[96];
                    std::snprintf(expected, sizeof expected,
                                  "the point (%g, %g) lies outside the section", row.at.y,
                                  row.at.z);
                    EXPECT_EQ(std::string(e.what()), expected);
                }
                continue;
            }
            const CompositeStress s = c.stresses(f, at);
            ASSERT_EQ(s.points.size(), row.materials.size());
            for (std::size_t k = 0; k < s.points.size(); ++k) {
                const std::size_t m = row.materials[k];
                EXPECT_EQ(s.points[k].material, m);
                EXPECT_EQ(s.points[k].stress.sigma,
                          c.materials.materials[m].E * s.strain.at(row.at.y, row.at.z));
                EXPECT_EQ(s.points[k].stress.tau, 0);
            }
        }
    }
}

// Without the finite elements each material's σv is its |σx| at the corner farther from 0.
TEST(CompositeStress, WithoutTheMeshMisesIsTheNormalStress)
{
    const CompositeStress s = bimetal(false).stresses({.N = -50, .My = 1000});
    for (const stress::MaterialSigma &m : s.materials) {
        const double far = std::max(std::fabs(m.sigmaMin.value), std::fabs(m.sigmaMax.value));
        EXPECT_EQ(m.misesMax.value, far);
        EXPECT_EQ(m.tauMax.value, 0);
    }
    EXPECT_TRUE(s.field.nodes.empty());
    EXPECT_EQ(s.tauError, 0);
}
