// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/elastic/section_values.h"

#include "analysis/extended.h"
#include "section/geometry/compensated_sum.h"
#include "section/geometry/stored_double.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <span>
#include <vector>

namespace
{

// The integrals over the section of 1, u, v, u^2, v^2 and u v, u and v measured from a
// reference point, each as Green's theorem turns it into a sum over the edges.
struct EdgeSums {
    CompensatedSum twiceArea; // sum of c, c = u1 v2 - u2 v1 for the edge (u1, v1) -> (u2, v2)
    CompensatedSum u;         // sum of c (u1 + u2), six times the integral of u
    CompensatedSum v;
    CompensatedSum uu; // sum of c (u1^2 + u1 u2 + u2^2), twelve times the integral of u^2
    CompensatedSum vv;
    CompensatedSum uv; // sum of c ((2 u1 + u2) v1 + (u1 + 2 u2) v2), 24 times that of u v
    void add(const EdgeSums &other)
    {
        twiceArea.add(other.twiceArea);
        u.add(other.u);
        v.add(other.v);
        uu.add(other.uu);
        vv.add(other.vv);
        uv.add(other.uv);
    }
};

// Edges are summed in plain 80 bits in blocks this long, and the blocks' sums compensated:
// a block's own rounding stays below 2^-60 of its terms, and the compensated sum of a million
// blocks costs a fraction of the work of compensating every term.
constexpr std::size_t kBlock = 16;

// The edges from `first` up to `last`, first a multiple of kBlock.
EdgeSums sumEdges(std::span<const Corner> corners, double refY, double refZ, std::size_t first,
                  std::size_t last)
{
    EdgeSums sums;
    const std::size_t n = corners.size();
    Extended u1 = Extended{corners[first].y} - refY;
    Extended v1 = Extended{corners[first].z} - refZ;
    for (std::size_t blockStart = first; blockStart < last; blockStart += kBlock) {
        Extended a = 0, su = 0, sv = 0, suu = 0, svv = 0, suv = 0;
        const std::size_t blockEnd = std::min(last, blockStart + kBlock);
        for (std::size_t i = blockStart; i < blockEnd; ++i) {
            const Corner &from = corners[i];
            const Corner &to = corners[i + 1 < n ? i + 1 : 0];
            const Extended u2 = Extended{to.y} - refY;
            const Extended v2 = Extended{to.z} - refZ;
            // u1 v2 - u2 v1 written with the edge's own extent, which neighbouring corners
            // give exactly: products of a position and a short edge, no cancellation of long
            // ones.
            const Extended du = Extended{to.y} - from.y;
            const Extended dv = Extended{to.z} - from.z;
            const Extended c = u1 * dv - v1 * du;
            a += c;
            su += c * (u1 + u2);
            sv += c * (v1 + v2);
            suu += c * (u1 * u1 + u1 * u2 + u2 * u2);
            svv += c * (v1 * v1 + v1 * v2 + v2 * v2);
            suv += c * ((2 * u1 + u2) * v1 + (u1 + 2 * u2) * v2);
            u1 = u2;
            v1 = v2;
        }
        sums.twiceArea.add(a);
        sums.u.add(su);
        sums.v.add(sv);
        sums.uu.add(suu);
        sums.vv.add(svv);
        sums.uv.add(suv);
    }
    return sums;
}

// Below this many edges per part a thread costs more than it saves.
constexpr std::size_t kEdgesPerPart = 250'000;
constexpr std::size_t kMostParts = 4;

// Large outlines are summed in parts side by side, each part's blocks as above; the parts'
// compensated sums are then taken together in order, which keeps their rounding errors.
EdgeSums sumEdges(std::span<const Corner> corners, double refY, double refZ)
{
    const std::size_t n = corners.size();
    const std::size_t parts = std::min(kMostParts, n / kEdgesPerPart + 1);
    if (parts == 1)
        return sumEdges(corners, refY, refZ, 0, n);
    const std::size_t blocksPerPart = (n + kBlock - 1) / kBlock / parts + 1;
    std::vector<std::future<EdgeSums>> later;
    for (std::size_t k = 1; k < parts; ++k) {
        const std::size_t first = std::min(n, k * blocksPerPart * kBlock);
        const std::size_t last = std::min(n, first + blocksPerPart * kBlock);
        later.push_back(std::async(std::launch::async, [corners, refY, refZ, first, last] {
            return sumEdges(corners, refY, refZ, first, last);
        }));
    }
    EdgeSums sums = sumEdges(corners, refY, refZ, 0, std::min(n, blocksPerPart * kBlock));
    for (auto &part : later)
        sums.add(part.get());
    return sums;
}

} // namespace

SectionValues sectionValues(const std::vector<Corner> &corners)
{
    return sectionValues(oneRing(corners), {false});
}

double perimeterOf(const Rings &rings)
{
    CompensatedSum length;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        const auto ring = rings.ring(r);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Corner &to = ring[i + 1 < ring.size() ? i + 1 : 0];
            // The 80-bit exponent range holds the square of every difference of doubles.
            const Extended dy = Extended{to.y} - ring[i].y;
            const Extended dz = Extended{to.z} - ring[i].z;
            length.add(extended::sqrt(dy * dy + dz * dz));
        }
    }
    return stored(length.value());
}

SectionValues sectionValues(const Rings &rings, const std::vector<bool> &holes)
{
    const auto corners = rings.corners();
    const SectionBox box = boxAround(corners);
    const double refY = box.middleY();
    const double refZ = box.middleZ();

    // Every integral changes its sign with the direction of a ring's corners; a hole's
    // counts negative.
    bool counterClockwise = true;
    CompensatedSum twiceArea, u, v, uu, vv, uv;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        const EdgeSums sums = sumEdges(rings.ring(r), refY, refZ);
        const Extended ringArea = sums.twiceArea.value();
        if (r == 0)
            counterClockwise = !(ringArea < 0);
        const Extended sign = (ringArea < 0) != holes[r] ? -1 : 1;
        twiceArea.add(sign * ringArea);
        u.add(sign * sums.u.value());
        v.add(sign * sums.v.value());
        uu.add(sign * sums.uu.value());
        vv.add(sign * sums.vv.value());
        uv.add(sign * sums.uv.value());
    }
    AreaIntegrals integrals;
    integrals.A = twiceArea.value() / 2;
    integrals.Su = u.value() / 6;
    integrals.Sv = v.value() / 6;
    integrals.Iuu = uu.value() / 12;
    integrals.Ivv = vv.value() / 12;
    integrals.Iuv = uv.value() / 24;

    SectionValues values = valuesFromIntegrals(integrals, refY, refZ, box);
    values.corners = corners.size();
    values.rings = rings.count();
    values.holes = static_cast<std::size_t>(std::count(holes.begin(), holes.end(), true));
    values.counterClockwise = counterClockwise;
    return values;
}

std::vector<AreaIntegrals> ringEdgeSums(const Rings &rings, double refY, double refZ)
{
    std::vector<AreaIntegrals> result;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        const EdgeSums sums = sumEdges(rings.ring(r), refY, refZ);
        result.push_back({sums.twiceArea.value(), sums.u.value(), sums.v.value(), sums.uu.value(),
                          sums.vv.value(), sums.uv.value()});
    }
    return result;
}

SectionValues valuesFromIntegrals(const AreaIntegrals &integrals, double refY, double refZ,
                                  const SectionBox &box)
{
    SectionValues values;
    values.yMin = box.yMin;
    values.yMax = box.yMax;
    values.zMin = box.zMin;
    values.zMax = box.zMax;
    const Extended A = integrals.A;
    const Extended Su = integrals.Su;
    const Extended Sv = integrals.Sv;
    const Extended Iuu = integrals.Iuu;
    const Extended Ivv = integrals.Ivv;
    const Extended Iuv = integrals.Iuv;

    // The centroid lies at (du, dv) from the reference.
    const Extended du = Su / A;
    const Extended dv = Sv / A;
    const Extended ys = refY + du;
    const Extended zs = refZ + dv;
    const Extended Iy = Ivv - Sv * dv;
    const Extended Iz = Iuu - Su * du;
    const Extended Iyz = Iuv - Su * dv;

    const Extended mean = (Iy + Iz) / 2;
    const Extended radius = extended::hypot((Iy - Iz) / 2, Iyz);
    const Extended Ieta = mean + radius;
    const Extended Izeta = mean - radius;
    Extended alpha = extended::atan2(-2 * Iyz, Iy - Iz) / 2 * (180 / kPi);
    if (alpha <= -90)
        alpha += 180;

    values.A = stored(A);
    values.ys = stored(ys);
    values.zs = stored(zs);
    values.Iy = stored(Iy);
    values.Iz = stored(Iz);
    values.Iyz = stored(Iyz);
    values.Ieta = stored(Ieta);
    values.Izeta = stored(Izeta);
    values.alpha = stored(alpha);
    values.iy = stored(extended::sqrt(Iy / A));
    values.iz = stored(extended::sqrt(Iz / A));
    values.ieta = stored(extended::sqrt(Ieta / A));
    values.izeta = stored(extended::sqrt(Izeta / A));
    // The fibre distances from the reference, then the centroid's offset from it: ys itself,
    // rounded far from the origin, would cost the distances their digits.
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
