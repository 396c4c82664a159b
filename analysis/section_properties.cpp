// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/section_properties.h"

#include "analysis/extended.h"
#include "base/exceptions.h"

namespace
{

// Every sum and result is stored as a double after each step; the expressions themselves run
// in Extended. The order below is the one the results' last digits depend on.
struct ShoelaceSums {
    double sA = 0; // twice the signed area
    double sY = 0; // first moment about the z axis
    double sZ = 0; // first moment about the y axis

    // The edge from (y1, z1) to (y2, z2).
    void addEdge(double y1, double z1, double y2, double z2)
    {
        const auto Y1 = static_cast<Extended>(y1);
        const auto Z1 = static_cast<Extended>(z1);
        const auto Y2 = static_cast<Extended>(y2);
        const auto Z2 = static_cast<Extended>(z2);
        const Extended cross = Y1 * Z2 - Y2 * Z1;
        sA = static_cast<double>(static_cast<Extended>(sA) + cross);
        sY = static_cast<double>(static_cast<Extended>(sY) + cross * (Y1 + Y2) / 6);
        sZ = static_cast<double>(static_cast<Extended>(sZ) + cross * (Z1 + Z2) / 6);
    }
};

} // namespace

SectionProperties Berechnung(CornerColumns &corners, std::uint16_t Anz)
{
    // The edge counter runs to Anz - 1, which must be an unsigned 16-bit value.
    if (Anz == 0)
        throw ERangeError();

    ShoelaceSums sums;
    double y2 = 0;
    double z2 = 0;
    const int lastEdge = Anz - 1;
    for (int i = 0; i <= lastEdge; ++i) {
        const double y1 = corners.y(i);
        const double z1 = corners.z(i);
        y2 = corners.y(i + 1);
        z2 = corners.z(i + 1);
        sums.addEdge(y1, z1, y2, z2);
    }
    // The closing edge, from corner Anz back to corner 0. Its cross term is written
    // y2*z1 - y1*z2, which is the same as the loop's form with the ends swapped.
    const double y1 = corners.y(0);
    const double z1 = corners.z(0);
    sums.addEdge(y2, z2, y1, z1);

    SectionProperties p;
    p.A = static_cast<double>(static_cast<Extended>(sums.sA) / 2);
    p.ys = static_cast<double>(static_cast<Extended>(sums.sY) / static_cast<Extended>(p.A));
    p.zs = static_cast<double>(static_cast<Extended>(sums.sZ) / static_cast<Extended>(p.A));
    return p;
}
