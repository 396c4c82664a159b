// SPDX-License-Identifier: GPL-3.0-or-later

// The shear stresses of the finite elements against closed forms. Each is compared within
// the stress field's own error estimate (tauError, how far the elements' own stresses at a
// node are from their mean) plus, where a polygon stands for a circle, the polygon's
// departure from it: with n corners on radius r its edges lie within r (1 − cos(π/n)) of the
// circle, about (π/n)² / 2 of r, and its moments are smaller by about (2π/n)² / 6 of theirs.

#include "stress_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>

namespace
{

using fixture::Outline;
using std::numbers::pi;

// The polygon's share of the tolerance for n corners on a circle.
double polygonError(int n)
{
    return 4 * (pi / n) * (pi / n);
}

std::vector<torsion::Point> onePoint(double y, double z)
{
    return {{y, z}};
}

// A solid circle of radius r twisted by Mx: τ = Mx ρ / Ip at radius ρ, along the circle,
// Ip = π r⁴ / 2; largest on the outline.
TEST(TorsionOfACircle, IsMxRhoOverIp)
{
    constexpr int n = 192;
    constexpr double r = 2, Mx = 100;
    const auto s = fixture::section({fixture::circle(n, r)});
    const double Ip = pi * r * r * r * r / 2;
    const stress::StressResult t = s.stresses({.Mx = Mx}, onePoint(0, r / 2));
    const double tolerance = t.tauError + polygonError(n);
    EXPECT_LT(t.tauError, 0.02);
    EXPECT_NEAR(t.tauMax.value / (Mx * r / Ip), 1, tolerance);
    EXPECT_NEAR(std::hypot(t.tauMax.y, t.tauMax.z), r, r * polygonError(n));
    // Half-way out on the z axis τ points along −y: counter-clockwise with a positive Mx.
    EXPECT_NEAR(t.points[0].tauY / (-Mx * r / 2 / Ip), 1, tolerance);
    EXPECT_NEAR(t.points[0].tauZ / (Mx * r / 2 / Ip), 0, tolerance);
}

// A rectangle a wide and b thick (a ≥ b) twisted by Mx, by Saint-Venant's series
// (n = 1, 3, 5, ...):
//   I_T  = a b³ / 3 · (1 − 192 b / (π⁵ a) Σ tanh(n π a / (2b)) / n⁵),
//   τmax = Mx / I_T · b (1 − 8 / π² Σ 1 / (n² cosh(n π a / (2b)))),
// at the middle of each long side; on the lower one it points along +y.
struct Rectangle {
    double a, b;
};

std::ostream &operator<<(std::ostream &out, const Rectangle &r)
{
    return out << r.a << " by " << r.b;
}

class TorsionOfARectangle : public testing::TestWithParam<Rectangle>
{
};

TEST_P(TorsionOfARectangle, FollowsTheSeries)
{
    const auto [a, b] = GetParam();
    constexpr double Mx = 10;
    long double sumIT = 0, sumTau = 0;
    for (int n = 1; n < 200; n += 2) {
        const long double x = n * pi * a / (2 * b);
        sumIT += std::tanh(x) / std::pow(n, 5.0L);
        sumTau += 1 / (n * n * std::cosh(x));
    }
    const double IT =
        static_cast<double>(a * b * b * b / 3 * (1 - 192 * b / (std::pow(pi, 5) * a) * sumIT));
    const double tauMax = static_cast<double>(Mx / IT * b * (1 - 8 / (pi * pi) * sumTau));

    const auto s = fixture::section({fixture::rectangle(a, b, -a / 2, -b / 2)});
    const stress::StressResult t = s.stresses({.Mx = Mx}, onePoint(0, -b / 2));
    EXPECT_NEAR(s.fe.I_T / IT, 1, s.fe.estimatedError + 1e-9);
    EXPECT_NEAR(t.tauMax.value / tauMax, 1, t.tauError);
    EXPECT_NEAR(std::fabs(t.tauMax.z), b / 2, 1e-12);
    EXPECT_NEAR(t.points[0].tauY / tauMax, 1, t.tauError);
    EXPECT_NEAR(t.points[0].tauZ / tauMax, 0, t.tauError);
}

INSTANTIATE_TEST_SUITE_P(Ratios, TorsionOfARectangle,
                         testing::Values(Rectangle{1, 1}, Rectangle{2, 1}, Rectangle{10, 1}),
                         [](const auto &info) {
                             return "a_to_b_" + std::to_string(static_cast<int>(info.param.a));
                         });

// A tube of mean radius R and wall t twisted by Mx. Exactly (a circular tube), τ = Mx ρ / Ip
// with Ip = π (ro⁴ − ri⁴) / 2 = 2π R³ t (1 + (t / 2R)²), so at the mean radius
// τ = Mx / (2 Am t) / (1 + (t / 2R)²) with Am = π R²: Bredt's formula within (t / 2R)².
TEST(TorsionOfAThinWalledTube, IsBredtsWithinTheWallsThickness)
{
    constexpr int n = 256;
    constexpr double R = 1, t = 0.05, Mx = 1;
    const double ro = R + t / 2, ri = R - t / 2;
    Outline hole = fixture::circle(n, ri);
    std::reverse(hole.begin(), hole.end());
    // A finer mesh than the automatic one, which has one element across the wall.
    const auto s = fixture::section({fixture::circle(n, ro), hole}, true, 0, 1e-6);
    const stress::StressResult r = s.stresses({.Mx = Mx}, onePoint(R, 0));
    const double bredt = Mx / (2 * pi * R * R * t);
    const double Ip = pi * (std::pow(ro, 4) - std::pow(ri, 4)) / 2;
    const double tolerance = r.tauError + polygonError(n);
    EXPECT_NEAR(r.points[0].tau / bredt, 1, (t / 2 / R) * (t / 2 / R) + tolerance);
    EXPECT_NEAR(r.points[0].tauZ / bredt, 1, (t / 2 / R) * (t / 2 / R) + tolerance);
    EXPECT_NEAR(r.tauMax.value / (Mx * ro / Ip), 1, tolerance);
}

// A shear force Vz on a rectangle b wide and h high, ν = 0: the shear function is
// Φ = (h² z / 8 − z³ / 6) / Iy (ΔΦ = −z / Iy, no flux through the edges), so τxy = 0 and
//   τxz = (h² / 4 − z²) / (2 Iy) · Vz, the parabola, 1.5 Vz / A at z = 0 and 0 at the edges.
TEST(ShearOfARectangle, IsTheParabola)
{
    constexpr double b = 2, h = 4, Vz = 10;
    const double Iy = b * h * h * h / 12;
    const auto s = fixture::section({fixture::rectangle(b, h, -b / 2, -h / 2)});
    const std::vector<torsion::Point> at = {{0, 0}, {0.5, 1}, {-0.3, -1.5}, {0.7, h / 2}};
    const stress::StressResult r = s.stresses({.Vz = Vz}, at);
    EXPECT_NEAR(r.tauMax.value / (1.5 * Vz / (b * h)), 1, r.tauError);
    for (const stress::PointStress &p : r.points) {
        const double expected = (h * h / 4 - p.z * p.z) / (2 * Iy) * Vz;
        EXPECT_NEAR(p.tauZ, expected, r.tauError * r.tauMax.value) << p.y << ' ' << p.z;
        EXPECT_NEAR(p.tauY, 0, r.tauError * r.tauMax.value) << p.y << ' ' << p.z;
    }
}

// A shear force Vz on a solid circle of radius R, ν = 0: with I = π R⁴ / 4,
//   Φ = (3 R² z / 8 − z³ / 8 − y² z / 8) / I... whose gradient is
//   τxz = 3 Vz / (8 I) (R² − z² − y² / 3),   τxy = −Vz y z / (4 I):
// ΔΦ = −z / I, no curl, and τ · n = 0 on the circle (y² + z² = R²). So τmax = 1.5 Vz / A at
// the centre, and at (R/2, R/2) τxz = Vz R² / (4 I), τxy = −Vz R² / (16 I).
TEST(ShearOfACircle, IsTheElasticSolutionWithNuZero)
{
    constexpr int n = 192;
    constexpr double R = 1, Vz = 3;
    const double I = pi * R * R * R * R / 4;
    const auto s = fixture::section({fixture::circle(n, R)});
    const stress::StressResult r = s.stresses({.Vz = Vz}, {{0, 0}, {R / 2, R / 2}});
    const double tolerance = r.tauError + polygonError(n);
    EXPECT_NEAR(r.tauMax.value / (1.5 * Vz / (pi * R * R)), 1, tolerance);
    EXPECT_NEAR(r.points[0].tauZ / (1.5 * Vz / (pi * R * R)), 1, tolerance);
    EXPECT_NEAR(r.points[1].tauZ / (Vz * R * R / (4 * I)), 1, tolerance);
    EXPECT_NEAR(r.points[1].tauY / (-Vz * R * R / (16 * I)), 1, 4 * tolerance);
}

// A shear force Vz on a tube, ν = 0: in polar coordinates (y = ρ cos θ, z = ρ sin θ) the
// shear function is Φ = f(ρ) sin θ with f = −ρ³ / (8 I) + c ρ + d / ρ, c = 3 (ro² + ri²) / (8 I)
// and d = 3 ri² ro² / (8 I), which makes f' = 0 on both circles (I = π (ro⁴ − ri⁴) / 4):
//   τ = Vz (f' sin θ ρ̂ + f / ρ cos θ θ̂).
// On the y axis τ is along z, largest at the inner circle, Vz (3 ro² + ri²) / (4 I); for a
// thin wall that is 2 Vz / A, twice the mean, as the thin-walled theory has it. The polygon's
// inner corners are re-entrant, by 2π / n: there its stress has a weak singularity that the
// circle has not, so the largest τ is checked for its place, and τ's value between corners.
TEST(ShearOfAThinWalledTube, IsLargestAtTheNeutralAxis)
{
    constexpr int n = 256;
    constexpr double R = 1, t = 0.05, Vz = 1;
    const double ro = R + t / 2, ri = R - t / 2;
    const double I = pi * (std::pow(ro, 4) - std::pow(ri, 4)) / 4;
    const double c = 3 * (ro * ro + ri * ri) / (8 * I), d = 3 * ri * ri * ro * ro / (8 * I);
    auto exact = [&](const torsion::Point &p) {
        const double rho = std::hypot(p.y, p.z), theta = std::atan2(p.z, p.y);
        const double f = -rho * rho * rho / (8 * I) + c * rho + d / rho;
        const double df = -3 * rho * rho / (8 * I) + c - d / (rho * rho);
        const double radial = Vz * df * std::sin(theta),
                     tangential = Vz * f / rho * std::cos(theta);
        return std::array<double, 2>{radial * std::cos(theta) - tangential * std::sin(theta),
                                     radial * std::sin(theta) + tangential * std::cos(theta)};
    };
    Outline hole = fixture::circle(n, ri);
    std::reverse(hole.begin(), hole.end());
    const auto s = fixture::section({fixture::circle(n, ro), hole});
    // Mid-wall on the y axis, the middle of the inner edge above it, and mid-wall at 30°.
    const double half = pi / n, inner = ri * std::cos(half);
    const std::vector<torsion::Point> at = {
        {R, 0}, {inner * std::cos(half), inner * std::sin(half)}, {R * std::cos(pi / 6), R / 2}};
    const stress::StressResult r = s.stresses({.Vz = Vz}, at);
    const double largest = Vz * (3 * ro * ro + ri * ri) / (4 * I);
    const double tolerance = (r.tauError + polygonError(n)) * largest;
    for (std::size_t k = 0; k < at.size(); ++k) {
        const auto expected = exact(at[k]);
        EXPECT_NEAR(r.points[k].tauY, expected[0], tolerance) << "point " << k + 1;
        EXPECT_NEAR(r.points[k].tauZ, expected[1], tolerance) << "point " << k + 1;
    }
    EXPECT_NEAR(r.points[1].tauZ, largest, tolerance);
    EXPECT_NEAR(r.points[1].tauZ / (2 * Vz / (2 * pi * R * t)), 1, t / R);
    EXPECT_GT(r.tauMax.value, largest - tolerance);
    EXPECT_NEAR(std::hypot(r.tauMax.y, r.tauMax.z), ri, 1e-9);
    EXPECT_LT(std::fabs(r.tauMax.z), 0.1 * R);
}

} // namespace
