// SPDX-License-Identifier: GPL-3.0-or-later

#include "exact_section.h"

#include <cmath>

// Sums the shoelace terms of all edges in exact dyadic arithmetic and turns them into area,
// centroid and moments as exact quotients. The sums stay scaled by 2, 6, 12 and 24, so nothing is
// divided inside the loop. The index modulo n adds the closing edge. The moments about the origin
// are then shifted to the centroid, and the three methods derive the principal values from them,
// rounding only there. The area must not be zero, because the centroid divides by it.
ExactSection exactSection(const std::vector<Corner> &corners)
{
    Dyadic twiceArea;
    Dyadic sixY;
    Dyadic sixZ;
    Dyadic twelveYY;
    Dyadic twelveZZ;
    Dyadic twentyFourYZ;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Dyadic y1(corners[i].y);
        const Dyadic z1(corners[i].z);
        const Dyadic y2(corners[(i + 1) % n].y);
        const Dyadic z2(corners[(i + 1) % n].z);
        const Dyadic two(2.0);
        const Dyadic c = y1 * z2 - y2 * z1;
        twiceArea = twiceArea + c;
        sixY = sixY + c * (y1 + y2);
        sixZ = sixZ + c * (z1 + z2);
        twelveYY = twelveYY + c * (y1 * y1 + y1 * y2 + y2 * y2);
        twelveZZ = twelveZZ + c * (z1 * z1 + z1 * z2 + z2 * z2);
        twentyFourYZ = twentyFourYZ + c * (two * y1 * z1 + y1 * z2 + y2 * z1 + two * y2 * z2);
    }
    ExactSection exact;
    exact.counterClockwise = !twiceArea.isNegative();
    // Clockwise corners negate every sum alike, so one common factor of -1 makes the area positive
    // and corrects all moments.
    const Dyadic sign(exact.counterClockwise ? 1.0 : -1.0);
    exact.A = Rational(sign * twiceArea, Dyadic(2.0));
    const Rational Sy(sign * sixY, Dyadic(6.0));
    const Rational Sz(sign * sixZ, Dyadic(6.0));
    exact.Iz0 = Rational(sign * twelveYY, Dyadic(12.0));
    exact.Iy0 = Rational(sign * twelveZZ, Dyadic(12.0));
    exact.Iyz0 = Rational(sign * twentyFourYZ, Dyadic(24.0));
    exact.ys = Sy / exact.A;
    exact.zs = Sz / exact.A;
    exact.Iy = exact.Iy0 - Sz * exact.zs;
    exact.Iz = exact.Iz0 - Sy * exact.ys;
    exact.Iyz = exact.Iyz0 - Sy * exact.zs;
    return exact;
}

long double ExactSection::Ieta() const
{
    const long double mean = (Iy + Iz).toLongDouble() / 2;
    return mean + std::hypot((Iy - Iz).toLongDouble() / 2, Iyz.toLongDouble());
}

long double ExactSection::Izeta() const
{
    // The principal values multiply to Iy Iz - Iyz^2. With Iy = 5, Iz = 2, Iyz = 2, Ieta is 3.5 +
    // 2.5 = 6 and this gives 6 / 6 = 1.
    return (Iy * Iz - Iyz * Iyz).toLongDouble() / Ieta();
}

long double ExactSection::alphaDegrees() const
{
    long double alpha = std::atan2(-2 * Iyz.toLongDouble(), (Iy - Iz).toLongDouble()) / 2 * 180 /
                        3.141592653589793238462643383279502884L;
    // For Iyz = 0 and Iy < Iz, atan2 can get a negative zero and return -pi, so alpha is -90; this
    // maps it to 90.
    if (alpha <= -90)
        alpha += 180;
    return alpha;
}
