// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/elastic/composite_values.h"

#include "analysis/extended.h"
#include "section/elastic/arc_section.h"
#include "section/geometry/arc_geometry.h"
#include "section/geometry/compensated_sum.h"
#include "section/geometry/stored_double.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace
{

// The smallest and largest of (y - refY) wy + (z - refZ) wz over a ring.
using RingExtent =
    std::function<std::pair<Extended, Extended>(std::size_t ring, Extended wy, Extended wz)>;

// Each ring's signed integrals about the reference point, and what divides each kind of sum
// once the rings are summed (the polygons' edge sums are multiples of the integrals).
struct RingIntegrals {
    std::vector<AreaIntegrals> rings;
    Extended perA = 1, perS = 1, perI = 1, perIuv = 1;
};

// The rings' integrals, ring r taken weight(r) times with its area positive.
template <class Weight> AreaIntegrals weighted(const RingIntegrals &integrals, Weight weight)
{
    CompensatedSum A, Su, Sv, Iuu, Ivv, Iuv;
    for (std::size_t r = 0; r < integrals.rings.size(); ++r) {
        const AreaIntegrals &ring = integrals.rings[r];
        // The sign and the weight first, so that a weight of one leaves the terms exact.
        const Extended sign = ring.A < 0 ? -1 : 1;
        const Extended w = sign * weight(r);
        A.add(w * ring.A);
        Su.add(w * ring.Su);
        Sv.add(w * ring.Sv);
        Iuu.add(w * ring.Iuu);
        Ivv.add(w * ring.Ivv);
        Iuv.add(w * ring.Iuv);
    }
    return {A.value() / integrals.perA,   Su.value() / integrals.perS,
            Sv.value() / integrals.perS,  Iuu.value() / integrals.perI,
            Ivv.value() / integrals.perI, Iuv.value() / integrals.perIuv};
}

// Moments about the axes through a point (du, dv) from the reference.
struct Moments {
    Extended Iy = 0, Iz = 0, Iyz = 0;
};
Moments momentsAbout(const AreaIntegrals &i, Extended du, Extended dv)
{
    return {i.Ivv - 2 * dv * i.Sv + dv * dv * i.A, i.Iuu - 2 * du * i.Su + du * du * i.A,
            i.Iuv - du * i.Sv - dv * i.Su + du * dv * i.A};
}

// The moments about the principal axes at the angle alpha (radians) from y: I_eta is that
// of zeta^2, zeta = -sin(alpha) y + cos(alpha) z.
std::pair<Extended, Extended> principal(const Moments &m, Extended c, Extended s)
{
    return {m.Iy * c * c + m.Iz * s * s - 2 * m.Iyz * s * c,
            m.Iy * s * s + m.Iz * c * c + 2 * m.Iyz * s * c};
}

Extended ratio(Extended part, Extended whole)
{
    return whole == 0 ? Extended{0} : part / whole;
}

CompositeValues composite(const RingIntegrals &integrals, const SectionBox &box,
                          const std::vector<SectionBox> &ringBoxes, const RingExtent &extent,
                          const RingMaterials &materials, double referenceE)
{
    const double refY = box.middleY();
    const double refZ = box.middleZ();
    const Extended Eref = referenceE;
    // n = E_m / E_ref, exactly 1 where the moduli agree.
    const auto relative = [&](const Material &m) { return Extended{m.E} / Eref; };
    const AreaIntegrals section =
        weighted(integrals, [&](std::size_t r) { return materials.weight(r, relative); });
    const SectionValues t = valuesFromIntegrals(section, refY, refZ, box);

    CompositeValues v;
    v.referenceE = referenceE;
    v.Ai = t.A;
    v.Iyi = t.Iy;
    v.Izi = t.Iz;
    v.Iyzi = t.Iyz;
    v.Ietai = t.Ieta;
    v.Izetai = t.Izeta;
    v.ys = t.ys;
    v.zs = t.zs;
    v.alpha = t.alpha;
    v.EA = referenceE * t.A;
    v.EIy = referenceE * t.Iy;
    v.EIz = referenceE * t.Iz;
    v.EIyz = referenceE * t.Iyz;
    v.EIeta = referenceE * t.Ieta;
    v.EIzeta = referenceE * t.Izeta;
    v.yMin = box.yMin;
    v.yMax = box.yMax;
    v.zMin = box.zMin;
    v.zMax = box.zMax;
    const auto one = [](const Material &) { return Extended{1}; };
    v.A = stored(weighted(integrals, [&](std::size_t r) { return materials.weight(r, one); }).A);

    // The elastic centroid from the reference, and the transformed moments, as
    // valuesFromIntegrals() has them, so that one material's moduli are those of
    // SectionValues.
    const Extended du = section.Su / section.A;
    const Extended dv = section.Sv / section.A;
    const Moments whole{section.Ivv - section.Sv * dv, section.Iuu - section.Su * du,
                        section.Iuv - section.Su * dv};
    const Extended mean = (whole.Iy + whole.Iz) / 2;
    const Extended radius = extended::hypot((whole.Iy - whole.Iz) / 2, whole.Iyz);
    const Extended Ieta = mean + radius;
    const Extended Izeta = mean - radius;
    const Extended angle = Extended{t.alpha} * (kPi / 180);
    const Extended c = extended::cos(angle);
    const Extended s = extended::sin(angle);

    for (std::size_t m = 0; m < materials.materials.size(); ++m) {
        MaterialPart part;
        part.material = m;
        for (std::size_t r = 0; r < materials.inside.size(); ++r)
            if (materials.inside[r] == m)
                part.rings.push_back(r);
        if (part.rings.empty())
            continue;
        const Material &material = materials.materials[m];
        const auto own = [&](const Material &other) {
            return &other == &material ? Extended{1} : Extended{0};
        };
        const AreaIntegrals mine =
            weighted(integrals, [&](std::size_t r) { return materials.weight(r, own); });
        const Extended n = relative(material);
        const Moments moments = momentsAbout(mine, du, dv);
        const auto [etaPart, zetaPart] = principal(moments, c, s);
        part.A = stored(mine.A);
        part.shareEA = stored(ratio(n * mine.A, section.A));
        part.shareEIy = stored(ratio(n * moments.Iy, whole.Iy));
        part.shareEIz = stored(ratio(n * moments.Iz, whole.Iz));
        part.shareEIeta = stored(ratio(n * etaPart, Ieta));
        part.shareEIzeta = stored(ratio(n * zetaPart, Izeta));

        SectionBox ownBox = ringBoxes[part.rings.front()];
        // The farthest reach either side of the eta axis (in zeta) and of the zeta axis (in
        // eta), from the reference point, then from the centroid.
        Extended zetaLow = 0, zetaHigh = 0, etaLow = 0, etaHigh = 0;
        bool first = true;
        for (const std::size_t r : part.rings) {
            ownBox = {
                std::min(ownBox.yMin, ringBoxes[r].yMin), std::max(ownBox.yMax, ringBoxes[r].yMax),
                std::min(ownBox.zMin, ringBoxes[r].zMin), std::max(ownBox.zMax, ringBoxes[r].zMax)};
            const auto [zl, zh] = extent(r, -s, c);
            const auto [el, eh] = extent(r, c, s);
            zetaLow = first ? zl : std::min(zetaLow, zl);
            zetaHigh = first ? zh : std::max(zetaHigh, zh);
            etaLow = first ? el : std::min(etaLow, el);
            etaHigh = first ? eh : std::max(etaHigh, eh);
            first = false;
        }
        part.yMin = ownBox.yMin;
        part.yMax = ownBox.yMax;
        part.zMin = ownBox.zMin;
        part.zMax = ownBox.zMax;
        // The centroid's own eta and zeta from the reference.
        const Extended zetaS = -s * du + c * dv;
        const Extended etaS = c * du + s * dv;
        const Extended zetaFar = std::max(zetaHigh - zetaS, zetaS - zetaLow);
        const Extended etaFar = std::max(etaHigh - etaS, etaS - etaLow);
        // The stress in this material is n times that of the transformed section.
        part.WyTop = stored(whole.Iy / n / ((Extended{part.zMax} - refZ) - dv));
        part.WyBottom = stored(whole.Iy / n / ((Extended{refZ} - part.zMin) + dv));
        part.WzRight = stored(whole.Iz / n / ((Extended{part.yMax} - refY) - du));
        part.WzLeft = stored(whole.Iz / n / ((Extended{refY} - part.yMin) + du));
        part.Weta = stored(Ieta / n / zetaFar);
        part.Wzeta = stored(Izeta / n / etaFar);
        v.parts.push_back(std::move(part));
    }
    return v;
}

} // namespace

CompositeValues compositeValues(const Rings &rings, const RingMaterials &materials,
                                double referenceE)
{
    const SectionBox box = boxAround(rings.corners());
    const double refY = box.middleY();
    const double refZ = box.middleZ();
    const RingIntegrals integrals{ringEdgeSums(rings, refY, refZ), 2, 6, 12, 24};
    std::vector<SectionBox> boxes;
    for (std::size_t r = 0; r < rings.count(); ++r)
        boxes.push_back(boxAround(rings.ring(r)));
    const RingExtent extent = [&](std::size_t r, Extended wy, Extended wz) {
        Extended low = 0, high = 0;
        bool first = true;
        for (const Corner &corner : rings.ring(r)) {
            const Extended p = (Extended{corner.y} - refY) * wy + (Extended{corner.z} - refZ) * wz;
            low = first ? p : std::min(low, p);
            high = first ? p : std::max(high, p);
            first = false;
        }
        return std::pair{low, high};
    };
    return composite(integrals, box, boxes, extent, materials, referenceE);
}

CompositeValues compositeValues(const std::vector<BulgeRing> &rings, const RingMaterials &materials,
                                double referenceE)
{
    // The box as arcSectionValues() takes it, so that one material gives its values.
    std::vector<SectionBox> boxes;
    for (const BulgeRing &ring : rings)
        boxes.push_back(ringBox(ring));
    SectionBox box = boxes[0];
    for (const SectionBox &b : boxes)
        box = {std::min(box.yMin, b.yMin), std::max(box.yMax, b.yMax), std::min(box.zMin, b.zMin),
               std::max(box.zMax, b.zMax)};
    const double refY = box.middleY();
    const double refZ = box.middleZ();
    RingIntegrals integrals;
    for (const BulgeRing &ring : rings)
        integrals.rings.push_back(ringIntegrals(ring, refY, refZ));
    // An arc reaches beyond its ends in a direction w where the circle's farthest point that
    // way lies on it: w . n > cos phi, n the normal of its chord towards it.
    const RingExtent extent = [&](std::size_t r, Extended wy, Extended wz) {
        const BulgeRing &ring = rings[r];
        Extended low = 0, high = 0;
        bool first = true;
        auto reach = [&](Extended p) {
            low = first ? p : std::min(low, p);
            high = first ? p : std::max(high, p);
            first = false;
        };
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const ArcEdge edge = edgeOf(ring, i);
            reach((edge.y1 - refY) * wy + (edge.z1 - refZ) * wz);
            if (edge.straight())
                continue;
            const Extended toward = edge.normalY() * wy + edge.normalZ() * wz;
            const Extended centre = (edge.centreY() - refY) * wy + (edge.centreZ() - refZ) * wz;
            const Extended cosPhi = edge.cosHalfAngle();
            if (toward > cosPhi)
                reach(centre + edge.radius());
            if (-toward > cosPhi)
                reach(centre - edge.radius());
        }
        return std::pair{low, high};
    };
    return composite(integrals, box, boxes, extent, materials, referenceE);
}
