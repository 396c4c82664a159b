#include "werte/section_values.h"

#include "analysis/extended.h"
#include "werte/compensated_sum.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr Extended kPi = 3.141592653589793238462643383279502884L;

// The integrals over the section of 1, u, v, u^2, v^2 and u v, u and v measured from a
// reference point, each as Green's theorem turns it into a sum over the edges.
struct EdgeSums {
    CompensatedSum twiceArea; // sum of c, c = u1 v2 - u2 v1 for the edge (u1, v1) -> (u2, v2)
    CompensatedSum u;         // sum of c (u1 + u2), six times the integral of u
    CompensatedSum v;
    CompensatedSum uu; // sum of c (u1^2 + u1 u2 + u2^2), twelve times the integral of u^2
    CompensatedSum vv;
    CompensatedSum uv; // sum of c ((2 u1 + u2) v1 + (u1 + 2 u2) v2), 24 times that of u v
};

template <bool kSecondMoments>
EdgeSums sumEdges(const std::vector<Corner> &corners, Extended refY, Extended refZ)
{
    EdgeSums sums;
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Corner &from = corners[i];
        const Corner &to = corners[i + 1 < n ? i + 1 : 0];
        const Extended u1 = from.y - refY;
        const Extended v1 = from.z - refZ;
        const Extended u2 = to.y - refY;
        const Extended v2 = to.z - refZ;
        // u1 v2 - u2 v1 written with the edge's own extent, which neighbouring corners give
        // exactly: products of a position and a short edge, no cancellation of long ones.
        const Extended du = Extended{to.y} - from.y;
        const Extended dv = Extended{to.z} - from.z;
        const Extended c = u1 * dv - v1 * du;
        sums.twiceArea.add(c);
        sums.u.add(c * (u1 + u2));
        sums.v.add(c * (v1 + v2));
        if constexpr (kSecondMoments) {
            sums.uu.add(c * (u1 * u1 + u1 * u2 + u2 * u2));
            sums.vv.add(c * (v1 * v1 + v1 * v2 + v2 * v2));
            sums.uv.add(c * ((2 * u1 + u2) * v1 + (u1 + 2 * u2) * v2));
        }
    }
    return sums;
}

double stored(Extended value)
{
    return static_cast<double>(value);
}

} // namespace

SectionValues sectionValues(const std::vector<Corner> &corners)
{
    SectionValues values;
    values.corners = corners.size();

    const EdgeSums first = sumEdges<false>(corners, corners[0].y, corners[0].z);
    const Extended firstTwiceArea = first.twiceArea.value();
    // The centroid to sum about, rounded to doubles so that the differences to neighbouring
    // corners stay exact.
    const double refY = stored(corners[0].y + first.u.value() / (3 * firstTwiceArea));
    const double refZ = stored(corners[0].z + first.v.value() / (3 * firstTwiceArea));

    const EdgeSums sums = sumEdges<true>(corners, refY, refZ);
    const Extended twiceArea = sums.twiceArea.value();
    values.counterClockwise = !(twiceArea < 0);
    // Every integral changes its sign with the direction of the corners.
    const Extended sign = values.counterClockwise ? 1 : -1;
    const Extended A = sign * twiceArea / 2;
    const Extended Su = sign * sums.u.value() / 6;
    const Extended Sv = sign * sums.v.value() / 6;
    const Extended Iuu = sign * sums.uu.value() / 12;
    const Extended Ivv = sign * sums.vv.value() / 12;
    const Extended Iuv = sign * sums.uv.value() / 24;

    // The reference misses the centroid by (du, dv), a rounding's worth.
    const Extended du = Su / A;
    const Extended dv = Sv / A;
    const Extended ys = refY + du;
    const Extended zs = refZ + dv;
    const Extended Iy = Ivv - Sv * dv;
    const Extended Iz = Iuu - Su * du;
    const Extended Iyz = Iuv - Su * dv;

    const Extended mean = (Iy + Iz) / 2;
    const Extended radius = std::hypot((Iy - Iz) / 2, Iyz);
    const Extended Ieta = mean + radius;
    const Extended Izeta = mean - radius;
    Extended alpha = std::atan2(-2 * Iyz, Iy - Iz) / 2 * (180 / kPi);
    if (alpha <= -90)
        alpha += 180;
    alpha += 0; // no "-0"

    const auto [yLow, yHigh] = std::minmax_element(
        corners.begin(), corners.end(), [](const Corner &a, const Corner &b) { return a.y < b.y; });
    const auto [zLow, zHigh] = std::minmax_element(
        corners.begin(), corners.end(), [](const Corner &a, const Corner &b) { return a.z < b.z; });

    values.A = stored(A);
    values.ys = stored(ys);
    values.zs = stored(zs);
    values.Iy = stored(Iy);
    values.Iz = stored(Iz);
    values.Iyz = stored(Iyz);
    values.Ieta = stored(Ieta);
    values.Izeta = stored(Izeta);
    values.alpha = stored(alpha);
    values.iy = stored(std::sqrt(Iy / A));
    values.iz = stored(std::sqrt(Iz / A));
    values.ieta = stored(std::sqrt(Ieta / A));
    values.izeta = stored(std::sqrt(Izeta / A));
    values.yMin = yLow->y;
    values.yMax = yHigh->y;
    values.zMin = zLow->z;
    values.zMax = zHigh->z;
    // The fibre distances from the reference, which is near every corner, and then the small
    // correction: ys itself, rounded far from the origin, would cost the distance its digits.
    values.WyTop = stored(Iy / ((Extended{values.zMax} - refZ) - dv));
    values.WyBottom = stored(Iy / ((Extended{refZ} - values.zMin) + dv));
    values.WzRight = stored(Iz / ((Extended{values.yMax} - refY) - du));
    values.WzLeft = stored(Iz / ((Extended{refY} - values.yMin) + du));
    // About the origin: the integrals of (ref + u)^2 and so on, summed from the smallest.
    values.Iy0 = stored(Ivv + 2 * refZ * Sv + Extended{refZ} * refZ * A);
    values.Iz0 = stored(Iuu + 2 * refY * Su + Extended{refY} * refY * A);
    values.Iyz0 = stored(Iuv + refY * Sv + refZ * Su + Extended{refY} * refZ * A);
    return values;
}
