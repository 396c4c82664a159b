// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/plain_check.h"

#include <algorithm>
#include <cmath>

// Computes the section values the textbook way in plain doubles and measures how many digits that
// loses against accurate values handed in. plainValues sums over the edges of each ring,
// digitsLost weighs one difference, and checkRows joins both into one row per quantity. Nothing
// here throws on overflow: infinities and NaN pass through to the rows, which then carry a reason.
PlainValues plainValues(const std::vector<Corner> &corners)
{
    return plainValues(oneRing(corners), {false});
}

// `holes` needs an entry for each ring, as it is read by ring index.
PlainValues plainValues(const Rings &rings, const std::vector<bool> &holes)
{
    double sA = 0;
    double sY = 0;
    double sZ = 0;
    double sYY = 0;
    double sZZ = 0;
    double sYZ = 0;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        const auto corners = rings.ring(r);
        double a = 0, y = 0, z = 0, yy = 0, zz = 0, yz = 0;
        const std::size_t n = corners.size();
        for (std::size_t i = 0; i < n; ++i) {
            const double y1 = corners[i].y;
            const double z1 = corners[i].z;
            const double y2 = corners[i + 1 < n ? i + 1 : 0].y;
            const double z2 = corners[i + 1 < n ? i + 1 : 0].z;
            const double c = y1 * z2 - y2 * z1;
            a += c;
            y += c * (y1 + y2);
            z += c * (z1 + z2);
            yy += c * (y1 * y1 + y1 * y2 + y2 * y2);
            zz += c * (z1 * z1 + z1 * z2 + z2 * z2);
            yz += c * ((2 * y1 + y2) * z1 + (y1 + 2 * y2) * z2);
        }
        // The direction in which a ring is listed does not matter. A ring with a = -8 gets sign -1
        // and adds 8; the same ring as a hole gets sign 1 and takes 8 away.
        const double sign = (a < 0) != holes[r] ? -1 : 1;
        sA += sign * a;
        sY += sign * y;
        sZ += sign * z;
        sYY += sign * yy;
        sZZ += sign * zz;
        sYZ += sign * yz;
    }
    PlainValues plain;
    plain.overflow = !std::isfinite(sA) || !std::isfinite(sY) || !std::isfinite(sZ) ||
                     !std::isfinite(sYY) || !std::isfinite(sZZ) || !std::isfinite(sYZ);
    // The sums still hold their constant factors. The unit square from the origin gives sA = 2, sY
    // = 3 and sZZ = 4, hence A = 1, ys = 3 / 6 = 0.5 and Iy = 4 / 12 - 0.25 = 1 / 12.
    plain.A = sA / 2;
    plain.ys = sY / (3 * sA);
    plain.zs = sZ / (3 * sA);
    plain.Iy = sZZ / 12 - plain.A * plain.zs * plain.zs;
    plain.Iz = sYY / 12 - plain.A * plain.ys * plain.ys;
    plain.Iyz = sYZ / 24 - plain.A * plain.ys * plain.zs;
    return plain;
}

double digitsLost(double plain, double accurate, double scale)
{
    if (!std::isfinite(plain))
        return kAllDigits;
    const double ulp = std::ldexp(std::fabs(scale), -52);
    const double error = std::fabs(plain - accurate);
    // Also keeps a zero error away from the logarithm. With scale 1, an error of 2^-42 is 1024
    // ulps, about 3 digits.
    if (error <= ulp)
        return 0;
    return std::min(kAllDigits, std::log10(error / ulp));
}

std::vector<CheckRow> checkRows(const SectionValues &accurate, const PlainValues &plain)
{
    // iz belongs with ys because Iz is built from the squares of y.
    const double yScale = std::max(std::fabs(accurate.ys), accurate.iz);
    const double zScale = std::max(std::fabs(accurate.zs), accurate.iy);
    const double yzScale = std::sqrt(accurate.Iy * accurate.Iz);
    const char *reason =
        plain.overflow ? "the plain sums overflow" : "the plain computation gives no number";
    auto row = [&](const char *key, const char *symbol, double a, double p, double scale) {
        return CheckRow{
            key, symbol, a, p, digitsLost(p, a, scale), std::isfinite(p) ? nullptr : reason};
    };
    return {
        row("A", "A", accurate.A, plain.A, accurate.A),
        row("ys", "ys", accurate.ys, plain.ys, yScale),
        row("zs", "zs", accurate.zs, plain.zs, zScale),
        row("Iy", "Iy", accurate.Iy, plain.Iy, accurate.Iy),
        row("Iz", "Iz", accurate.Iz, plain.Iz, accurate.Iz),
        row("Iyz", "Iyz", accurate.Iyz, plain.Iyz, yzScale),
    };
}
