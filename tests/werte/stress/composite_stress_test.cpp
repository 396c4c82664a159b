// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/stress/composite_stress.h"

#include "section/elastic/composite_values.h"
#include "section/elastic/section_values.h"
#include "section/stress/stress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using stress::CompositeStress;
using stress::Forces;

namespace
{

constexpr std::size_t hole = RingMaterials::kHole;
constexpr std::size_t outside = RingMaterials::kOutside;

struct Section {
    const char *name;
    std::vector<std::vector<Corner>> rings;
    std::vector<Material> materials;
    std::vector<std::size_t> inside, parent;
};

std::vector<Corner> box(double y0, double z0, double b, double h)
{
    return {{y0, z0}, {y0 + b, z0}, {y0 + b, z0 + h}, {y0, z0 + h}};
}

std::vector<Corner> polygon(int n, double radius, double y0, double z0)
{
    std::vector<Corner> ring;
    for (int i = 0; i < n; ++i) {
        const double phi = 2 * 3.14159265358979323846 * i / n;
        ring.push_back({y0 + radius * std::cos(phi), z0 + radius * std::sin(phi)});
    }
    return ring;
}

// ∫ f dA over a ring, counter-clockwise or not, for f = 1, y, z, y², z², y z (about 0), by
// Green's theorem on its edges.
struct Moments {
    long double A = 0, y = 0, z = 0, yy = 0, zz = 0, yz = 0;
};
Moments moments(const std::vector<Corner> &ring)
{
    Moments m;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const long double y0 = ring[i].y, z0 = ring[i].z;
        const long double y1 = ring[(i + 1) % ring.size()].y, z1 = ring[(i + 1) % ring.size()].z;
        const long double c = y0 * z1 - y1 * z0;
        m.A += c / 2;
        m.y += c * (y0 + y1) / 6;
        m.z += c * (z0 + z1) / 6;
        m.yy += c * (y0 * y0 + y0 * y1 + y1 * y1) / 12;
        m.zz += c * (z0 * z0 + z0 * z1 + z1 * z1) / 12;
        m.yz += c * (2 * y0 * z0 + y0 * z1 + y1 * z0 + 2 * y1 * z1) / 24;
    }
    if (m.A < 0)
        m = {-m.A, -m.y, -m.z, -m.yy, -m.zz, -m.yz};
    return m;
}

} // namespace

// The stresses balance the forces on sections whose materials differ: ∫ σx dA = N,
// ∫ σx (z − zs) dA = My, −∫ σx (y − ys) dA = Mz, each material's region its rings less the
// rings inside them, integrated exactly from the corners.
TEST(CompositeStressTest, StressesBalanceTheForces)
{
    const Material steel{"steel", 210000, 0.3, 355}, concrete{"concrete", 33000, 0.2, {}},
        timber{"timber", 11000, 0.4, {}};
    const Section sections[] = {
        {"bimetal strip",
         {box(0, 0, 10, 1), box(0, 1, 10, 1)},
         {{"brass", 100000, 0.35, {}}, {"invar", 140000, 0.3, {}}},
         {0, 1},
         {outside, outside}},
        {"concrete-filled tube",
         {polygon(96, 1, 3, 2), polygon(96, 0.9, 3, 2)},
         {steel, concrete},
         {0, 1},
         {outside, 0}},
        {"slab on a web, off centre",
         {box(-0.1, 0, 0.2, 1), box(-1, 1, 3, 0.2)},
         {steel, concrete},
         {0, 1},
         {outside, outside}},
        {"timber with a steel plate and a hole in it",
         {box(0, 0, 2, 4), box(0.8, 1, 0.2, 2), box(1.5, 3, 0.2, 0.2)},
         {timber, steel},
         {0, 1, hole},
         {outside, 0, 0}},
    };
    const Forces loads[] = {
        {1000, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 5e4, 0},
        {0, 0, 0, 0, 0, -3e4},
        {-250, 0, 0, 0, 7e3, 2e3},
    };
    for (const Section &s : sections) {
        SCOPED_TRACE(s.name);
        std::vector<Corner> corners;
        std::vector<std::size_t> starts;
        for (const auto &ring : s.rings) {
            starts.push_back(corners.size());
            corners.insert(corners.end(), ring.begin(), ring.end());
        }
        const Rings rings(corners, starts);
        RingMaterials materials{s.materials, s.inside, s.parent};
        const CompositeValues values = compositeValues(rings, materials, s.materials[0].E);
        for (const Forces &f : loads) {
            const CompositeStress c = stress::compositeStresses(values, rings, materials, nullptr, f);
            long double N = 0, My = 0, Mz = 0;
            for (std::size_t r = 0; r < s.rings.size(); ++r) {
                const Moments m = moments(s.rings[r]);
                // σx = E (a + b y + c z) in the ring, from the strain about (ys, zs).
                const stress::Strain &e = c.strain;
                const long double a = e.atCentroid - e.perY * e.ys - e.perZ * e.zs;
                const long double b = e.perY, cz = e.perZ;
                const long double n = a * m.A + b * m.y + cz * m.z;
                const long double sz = a * m.z + b * m.yz + cz * m.zz;
                const long double sy = a * m.y + b * m.yy + cz * m.yz;
                long double E = s.inside[r] == hole ? 0 : s.materials[s.inside[r]].E;
                if (s.parent[r] != outside && s.inside[s.parent[r]] != hole)
                    E -= s.materials[s.inside[s.parent[r]]].E;
                N += E * n;
                My += E * (sz - values.zs * n);
                Mz -= E * (sy - values.ys * n);
            }
            const double scale = std::fabs(f.N) * 2 + std::fabs(f.My) + std::fabs(f.Mz);
            EXPECT_NEAR(static_cast<double>(N), f.N, 1e-9 * scale);
            EXPECT_NEAR(static_cast<double>(My), f.My, 1e-9 * scale);
            EXPECT_NEAR(static_cast<double>(Mz), f.Mz, 1e-9 * scale);
            // σx jumps at the interfaces by the moduli's ratio; within a material it is E ε,
            // its extremes at its corners.
            for (const stress::MaterialSigma &m : c.materials) {
                const double E = s.materials[m.material].E;
                EXPECT_EQ(m.sigmaMax.value, E * c.strain.at(m.sigmaMax.y, m.sigmaMax.z));
                EXPECT_LE(m.sigmaMin.value, m.sigmaMax.value);
            }
            EXPECT_EQ(c.materials.size(), s.materials.size());
        }
    }
}

// One material: the stresses are today's, the extremes at the same corners, whatever its E.
TEST(CompositeStressTest, OneMaterialGivesTheStressesOfOne)
{
    const std::vector<Corner> corners{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 5}, {0, 5}};
    const std::size_t start[] = {0};
    const Rings rings(corners, start);
    const SectionValues plain = sectionValues(corners);
    const RingMaterials materials{{{"steel", 210000, 0.3, {}}}, {0}, {outside}};
    const CompositeValues values = compositeValues(rings, materials, 210000);
    const Forces f{120, 0, 0, 0, -40, 75};
    const stress::StressResult today = stress::sectionStresses(plain, rings, nullptr, f);
    const CompositeStress c = stress::compositeStresses(values, rings, materials, nullptr, f);
    ASSERT_EQ(c.materials.size(), 1u);
    EXPECT_NEAR(c.materials[0].sigmaMax.value, today.sigmaMax.value,
                1e-13 * std::fabs(today.sigmaMax.value));
    EXPECT_NEAR(c.materials[0].sigmaMin.value, today.sigmaMin.value,
                1e-13 * std::fabs(today.sigmaMin.value));
    EXPECT_EQ(c.materials[0].sigmaMax.corner, today.sigmaMax.corner);
    EXPECT_EQ(c.materials[0].sigmaMin.corner, today.sigmaMin.corner);
}

// A bimetal strip in bending: the strain is that of one beam about the elastic centroid, so
// σx jumps at the joint by the ratio of the moduli, and each layer's extremes lie on its
// faces: below, the lower's; the joint the other's.
TEST(CompositeStressTest, BimetalStripJumpsAtTheJoint)
{
    const double b = 10, t = 1, E1 = 100000, E2 = 300000;
    const std::vector<Corner> corners{{0, 0}, {b, 0}, {b, t},     {0, t},
                                      {0, t}, {b, t}, {b, 2 * t}, {0, 2 * t}};
    const std::size_t starts[] = {0, 4};
    const Rings rings(corners, starts);
    const RingMaterials materials{
        {{"soft", E1, 0, {}}, {"hard", E2, 0, {}}}, {0, 1}, {outside, outside}};
    const CompositeValues values = compositeValues(rings, materials, E1);
    // By hand: zs = (E1 t t/2 + E2 t 3t/2) / ((E1 + E2) t) = 5/4 t.
    const double zs = (E1 * 0.5 + E2 * 1.5) / (E1 + E2) * t;
    auto cube = [](double x) { return x * x * x; };
    const double EI =
        b / 3 * (E1 * (cube(t - zs) - cube(-zs)) + E2 * (cube(2 * t - zs) - cube(t - zs)));
    const Forces f{0, 0, 0, 0, 1e5, 0};
    const CompositeStress c = stress::compositeStresses(values, rings, materials, nullptr, f);
    ASSERT_EQ(c.materials.size(), 2u);
    const double kappa = f.My / EI;
    EXPECT_NEAR(c.materials[0].sigmaMin.value, E1 * kappa * (0 - zs), 1e-12 * E1 * kappa);
    EXPECT_NEAR(c.materials[0].sigmaMax.value, E1 * kappa * (t - zs), 1e-12 * E1 * kappa);
    EXPECT_NEAR(c.materials[1].sigmaMin.value, E2 * kappa * (t - zs), 1e-12 * E2 * kappa);
    EXPECT_NEAR(c.materials[1].sigmaMax.value, E2 * kappa * (2 * t - zs), 1e-12 * E2 * kappa);
}
