// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/composite_torsion.h"

#include "composite_sections.h"
#include "section/fem/torsion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace sections;
using torsion::CompositeResult;
using torsion::Options;

namespace
{

const Material steel{"steel", 210000, 0.3, 355};
const Material concrete{"concrete", 33000, 0.2, std::nullopt};
const Material timber{"timber", 11000, 0.45, std::nullopt};

double relative(double value, double reference)
{
    return std::fabs(value / reference - 1);
}

} // namespace

// A section of one material is today's section with its moduli: every value exactly today's
// times G or E, the shear centre exactly today's, on the same mesh.
TEST(CompositeTorsionTest, OneMaterialGivesTheValuesOfOneTimesItsModuli)
{
    struct Case {
        const char *name;
        std::vector<Ring> rings;
        std::vector<std::size_t> inside, parent;
        double meshSize;
    };
    const Case cases[] = {
        {"channel away from the origin",
         {moved(channel(2, 1, 0.2), 0.3, 5, -3)},
         {0},
         {outside},
         0.1},
        {"tube",
         {regularPolygon(64, 1), regularPolygon(64, 0.8, true)},
         {0, hole},
         {outside, 0},
         0.1},
        {"island in a hole",
         {rectangle(4, 4), rectangle(2, 2, 1, 1), rectangle(1, 1, 1.5, 1.5)},
         {0, hole, 0},
         {outside, 0, 1},
         0.25},
        {"automatic size", {angle(1, 0.2)}, {0}, {outside}, 0},
        // Graded in their walls as one material is.
        {"thin angle, automatic size", {angle(100, 2)}, {0}, {outside}, 0},
        {"thin tube, automatic size",
         {regularPolygon(128, 50), regularPolygon(128, 48, true)},
         {0, hole},
         {outside, 0},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Composite section(c.rings, {steel}, c.inside, c.parent);
        const CompositeResult r = section.analyse(c.meshSize);
        Options options;
        options.meshSize = c.meshSize;
        const torsion::Result one = torsion::analyse(c.rings, options);
        const double G = steel.G(), E = steel.E;
        EXPECT_EQ(r.GI_T, one.I_T * G);
        EXPECT_EQ(r.EI_w, one.I_w * E);
        EXPECT_EQ(r.y_M, one.y_M);
        EXPECT_EQ(r.z_M, one.z_M);
        EXPECT_EQ(r.GA_s_y, one.A_s_y * G);
        EXPECT_EQ(r.GA_s_z, one.A_s_z * G);
        EXPECT_EQ(r.elements, one.elements);
        EXPECT_EQ(r.GI_T_error, one.estimatedError);
        EXPECT_EQ(r.EI_w_error, one.I_w_error);
        EXPECT_EQ(r.GA_s_z_error, one.A_s_z_error);
        EXPECT_EQ(r.parts, one.parts);
    }
}

// A circle inside a tube of another material twists without warping, each ring with its own
// G: G·I_T = G_core Ip_core + G_tube Ip_tube of the polygons, the shear centre at the middle.
TEST(CompositeTorsionTest, CoreInATubeTwistsWithEachMaterialsPolarMoment)
{
    struct Case {
        const char *name;
        Material tube, core;
    };
    const Case cases[] = {
        {"concrete-filled steel tube", steel, concrete},
        {"steel bar in a timber tube", timber, steel},
    };
    const Ring outer = regularPolygon(128, 1), inner = regularPolygon(128, 0.7);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Composite section({outer, inner}, {c.tube, c.core}, {0, 1}, {outside, 0});
        const CompositeResult r = section.analyse();
        const double Ip = polarMoment({outer}), IpCore = polarMoment({inner});
        const double expected = c.tube.G() * (Ip - IpCore) + c.core.G() * IpCore;
        EXPECT_LT(relative(r.GI_T, expected), std::max(1e-4, 3 * r.GI_T_error)) << r.GI_T;
        EXPECT_LT(r.GI_T_error, 1e-4);
        EXPECT_NEAR(r.y_M, 0, 1e-6);
        EXPECT_NEAR(r.z_M, 0, 1e-6);
        // The polygons warp a little; a circle not at all.
        EXPECT_LT(std::fabs(r.EI_w), 1e-6 * c.tube.E * Ip * Ip);
    }
}

// Two strips stacked, b wide, of thicknesses t1 (below) and t2 (above). Plane sections and
// ν = 0: a shear force Vz gives τxz(z) alone, Zhuravskii's with E weights,
//   τ(z) = Vz ∫_z^top E (z' − zs) dz' / EIy per unit width,
// since it has no flux through the sides; G·A_s = Vz² / (b ∫ τ² / G dz). A thin strip twists
// with τxy = G θ' (c − z) inside, c the G-weighted middle, and the ends give as much again:
// G·I_T → 4 b ∫ G (z − c)² dz as b / t grows. The strip is symmetric about y = b / 2.
TEST(CompositeTorsionTest, StackedStripsTwistAndShearAsTheLaminateTheory)
{
    struct Case {
        const char *name;
        Material lower, upper;
        double t1, t2;
    };
    const Case cases[] = {
        {"bimetal",
         {"brass", 100000, 0.35, std::nullopt},
         {"invar", 140000, 0.3, std::nullopt},
         0.5,
         0.5},
        {"steel under timber", steel, timber, 0.2, 0.8},
    };
    const double b = 60;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double t = c.t1 + c.t2;
        const Composite section({rectangle(b, c.t1), rectangle(b, c.t2, 0, c.t1)},
                                {c.lower, c.upper}, {0, 1}, {outside, outside});
        const CompositeResult r = section.analyse(0.12);

        // Per layer: from z0 to z1 with E, G.
        struct Layer {
            double z0, z1, E, G;
        };
        const Layer layers[] = {{0, c.t1, c.lower.E, c.lower.G()},
                                {c.t1, t, c.upper.E, c.upper.G()}};
        double EA = 0, ES = 0, GA = 0, GS = 0;
        for (const Layer &l : layers) {
            EA += l.E * (l.z1 - l.z0);
            ES += l.E * (l.z1 * l.z1 - l.z0 * l.z0) / 2;
            GA += l.G * (l.z1 - l.z0);
            GS += l.G * (l.z1 * l.z1 - l.z0 * l.z0) / 2;
        }
        const double zs = ES / EA, cG = GS / GA;
        auto cube = [](double x) { return x * x * x; };
        double EI = 0, GJ = 0;
        for (const Layer &l : layers) {
            EI += l.E * (cube(l.z1 - zs) - cube(l.z0 - zs)) / 3;
            GJ += 4 * b * l.G * (cube(l.z1 - cG) - cube(l.z0 - cG)) / 3;
        }
        // ∫_z^top E (z' − zs) dz', and τ² / G integrated by Gauss (exact: τ is quadratic).
        auto above = [&](double z) {
            double s = 0;
            for (const Layer &l : layers) {
                const double lo = std::max(z, l.z0);
                if (lo < l.z1)
                    s += l.E * ((l.z1 - zs) * (l.z1 - zs) - (lo - zs) * (lo - zs)) / 2;
            }
            return s;
        };
        double energy = 0;
        for (const Layer &l : layers) {
            const double half = (l.z1 - l.z0) / 2, mid = (l.z0 + l.z1) / 2;
            const std::array<double, 3> x{-std::sqrt(0.6), 0, std::sqrt(0.6)},
                w{5.0 / 9, 8.0 / 9, 5.0 / 9};
            for (std::size_t q = 0; q < 3; ++q) {
                const double tau = above(mid + half * x[q]) / EI;
                energy += half * w[q] * tau * tau / l.G;
            }
        }
        // τ above is per unit force and width; over the width b it is that over b.
        const double GAs_z = b / energy;
        EXPECT_LT(relative(r.GA_s_z, GAs_z), 1e-4) << r.GA_s_z << " against " << GAs_z;
        // Less the ends' share, 0.63 t / b in the series of one material; of two it differs by
        // a fraction of itself, so the bound is a few tenths of a percent.
        EXPECT_LT(relative(r.GI_T, GJ * (1 - 0.63 * t / b)), 8e-3) << r.GI_T << " against " << GJ;
        EXPECT_NEAR(r.y_M, b / 2, 1e-6 * b);
    }
}

// Rings of different materials that share an edge and where a corner of one lies on an edge
// of the other: a slab on a web. With the same material in both it is the T-section of one
// ring; with two, the shear centre stays on the axis of symmetry.
TEST(CompositeTorsionTest, SlabOnAWebMeshesAsOneOutline)
{
    const double h = 2, b = 3, tf = 0.4, tw = 0.5;
    const Ring web = rectangle(tw, h - tf, -tw / 2, 0);
    const Ring slab = rectangle(b, tf, -b / 2, h - tf);
    Options options;
    options.meshSize = 0.05;
    const torsion::Result tee = torsion::analyse({tSection(h, b, tf, tw)}, options);
    const Material steel2{"steel S460", steel.E, steel.nu, 460};
    const Composite alike({web, slab}, {steel, steel2}, {0, 1}, {outside, outside});
    const CompositeResult r = alike.analyse(options.meshSize);
    // The two meshes differ, each within its error estimate of the exact values.
    EXPECT_LT(relative(r.GI_T, tee.I_T * steel.G()), 2 * (r.GI_T_error + tee.estimatedError))
        << r.GI_T;
    EXPECT_LT(relative(r.EI_w, tee.I_w * steel.E), 2 * (r.EI_w_error + tee.I_w_error)) << r.EI_w;
    EXPECT_NEAR(r.z_M, tee.z_M, 2 * (r.z_M_error + tee.z_M_error) * std::hypot(b, h) / 2);
    EXPECT_LT(relative(r.GA_s_y, tee.A_s_y * steel.G()), 2 * (r.GA_s_y_error + tee.A_s_y_error));
    EXPECT_LT(relative(r.GA_s_z, tee.A_s_z * steel.G()), 2 * (r.GA_s_z_error + tee.A_s_z_error));
    EXPECT_LT(r.GI_T_error, 1e-2);

    // The slab above the web's corners: the web's top edge is part of the slab's lower one.
    const Composite composite({web, slab}, {steel, concrete}, {0, 1}, {outside, outside});
    const CompositeResult c = composite.analyse(options.meshSize);
    EXPECT_NEAR(c.y_M, 0, 1e-5 * b);
    // Softer in the slab than the T all of steel, stiffer than the T all of concrete.
    EXPECT_GT(c.GI_T, 0);
    EXPECT_LT(c.GI_T, tee.I_T * steel.G());
    EXPECT_GT(c.GI_T, tee.I_T * concrete.G());
}

TEST(CompositeTorsionTest, RefusesMaterialsThatDoNotFitTheRings)
{
    struct Case {
        const char *name;
        std::vector<std::size_t> inside, parent;
        const char *reason;
    };
    const Case cases[] = {
        {"one entry short", {0}, {outside}, "one for each ring"},
        {"all holes", {hole, hole}, {outside, outside}, "no material"},
        {"an unknown material", {0, 3}, {outside, outside}, "ring 2 names a material"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Composite section({rectangle(1, 1), rectangle(1, 1, 2, 0)}, {steel}, c.inside,
                                c.parent);
        try {
            section.analyse(0.2);
            ADD_FAILURE() << "no error";
        } catch (const torsion::Error &e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}
