// SPDX-License-Identifier: GPL-3.0-or-later

// The stresses balance the forces they come from: integrated over the mesh,
//   ∫ σx dA = N,  ∫ σx (z − zs) dA = My,  −∫ σx (y − ys) dA = Mz,
//   ∫ τxy dA = Vy,  ∫ τxz dA = Vz,  ∫ ((y − yM) τxz − (z − zM) τxy) dA = Mx,
// the last about the shear centre, through which Vy and Vz act without twisting. σx is
// linear and τ of each element too, so the three midpoints of the edges integrate them and
// their first moments exactly; what is left is rounding and the solver's, far below 1e-6 of
// each force.

#include "stress_fixture.h"

#include "section/fem/p2_triangle.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>

namespace
{

using fixture::Outline;

struct Resultants {
    long double N = 0, Vy = 0, Vz = 0, Mx = 0, My = 0, Mz = 0;
};

Resultants integrated(const fixture::Section &s, const stress::StressResult &r)
{
    const torsion::SectionFields &f = *s.fields;
    Resultants sum;
    for (std::size_t j = 0; j < f.elements.size(); ++j) {
        const torsion::Element &e = f.elements[j];
        std::array<torsion::Point, 3> p;
        for (std::size_t i = 0; i < 3; ++i)
            p[i] = {f.origin.y + f.scale * f.nodes[e[i]].y, f.origin.z + f.scale * f.nodes[e[i]].z};
        const long double area = ((static_cast<long double>(p[1].y) - p[0].y) * (p[2].z - p[0].z) -
                                  (static_cast<long double>(p[2].y) - p[0].y) * (p[1].z - p[0].z)) /
                                 2;
        for (const auto &L : torsion::EdgeMidpointRule::points) {
            const double y = L[0] * p[0].y + L[1] * p[1].y + L[2] * p[2].y;
            const double z = L[0] * p[0].z + L[1] * p[1].z + L[2] * p[2].z;
            const long double w = area * torsion::EdgeMidpointRule::weight;
            const long double sigma = r.normal.at(y, z);
            const auto tau = stress::elementShear(f, r.forces, j, L);
            sum.N += w * sigma;
            sum.My += w * sigma * (static_cast<long double>(z) - s.values.zs);
            sum.Mz -= w * sigma * (static_cast<long double>(y) - s.values.ys);
            sum.Vy += w * tau[0];
            sum.Vz += w * tau[1];
            sum.Mx += w * ((static_cast<long double>(y) - s.fe.y_M) * tau[1] -
                           (static_cast<long double>(z) - s.fe.z_M) * tau[0]);
        }
    }
    return sum;
}

struct Row {
    const char *name;
    std::vector<Outline> rings;
};

std::ostream &operator<<(std::ostream &out, const Row &row)
{
    return out << row.name;
}

class Equilibrium : public testing::TestWithParam<Row>
{
};

TEST_P(Equilibrium, OfEveryForce)
{
    const auto s = fixture::section(GetParam().rings);
    // Each force alone, then all together: a wrong sign or factor in one term shows alone,
    // a term that leaks into another force's resultant shows together.
    const stress::Forces all{.N = 3, .Vy = 5, .Vz = -7, .Mx = 11, .My = 13, .Mz = -17};
    const stress::Forces cases[] = {{.N = 3},   {.Vy = 5},   {.Vz = -7}, {.Mx = 11},
                                    {.My = 13}, {.Mz = -17}, all};
    for (const stress::Forces &forces : cases) {
        const Resultants got = integrated(s, s.stresses(forces));
        const double tolerance = 1e-6 * 17; // of the largest force
        EXPECT_NEAR(static_cast<double>(got.N), forces.N, tolerance);
        EXPECT_NEAR(static_cast<double>(got.Vy), forces.Vy, tolerance);
        EXPECT_NEAR(static_cast<double>(got.Vz), forces.Vz, tolerance);
        EXPECT_NEAR(static_cast<double>(got.Mx), forces.Mx, tolerance);
        EXPECT_NEAR(static_cast<double>(got.My), forces.My, tolerance);
        EXPECT_NEAR(static_cast<double>(got.Mz), forces.Mz, tolerance);
    }
}

Outline moved(Outline ring, double dy, double dz)
{
    for (Corner &c : ring) {
        c.y += dy;
        c.z += dz;
    }
    return ring;
}

const Outline angle = {{0, 0}, {3, 0}, {3, 0.4}, {0.4, 0.4}, {0.4, 2}, {0, 2}};
// A channel: its shear centre lies left of the web, away from the centroid.
const Outline channel = {{0, 0},     {2, 0},   {2, 0.3}, {0.3, 0.3},
                         {0.3, 3.7}, {2, 3.7}, {2, 4},   {0, 4}};
const Outline iSection = {{-1, -2}, {1, -2}, {1, -1.8}, {0.1, -1.8}, {0.1, 1.8},   {1, 1.8},
                          {1, 2},   {-1, 2}, {-1, 1.8}, {-0.1, 1.8}, {-0.1, -1.8}, {-1, -1.8}};
// A box with an off-centre hole, which runs clockwise.
const std::vector<Outline> box = {fixture::rectangle(3, 2),
                                  {{0.3, 0.3}, {0.3, 1.5}, {2.5, 1.5}, {2.5, 0.3}}};

INSTANTIATE_TEST_SUITE_P(
    Sections, Equilibrium,
    testing::Values(Row{"rectangle", {fixture::rectangle(2, 5)}}, Row{"angle", {angle}},
                    Row{"channel", {channel}}, Row{"i_section", {iSection}},
                    Row{"circle", {fixture::circle(64, 1.5)}},
                    Row{"box_with_an_off_centre_hole", box},
                    Row{"angle_far_from_the_origin", {moved(angle, 1e5, -3e5)}},
                    Row{"small_channel",
                        {{{0, 0},
                          {2e-3, 0},
                          {2e-3, 3e-4},
                          {3e-4, 3e-4},
                          {3e-4, 3.7e-3},
                          {2e-3, 3.7e-3},
                          {2e-3, 4e-3},
                          {0, 4e-3}}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
