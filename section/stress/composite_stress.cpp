// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/stress/composite_stress.h"

#include "analysis/extended.h"
#include "section/stress/shear_field.h"
#include "section/text/value_text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace stress
{
namespace
{

using torsion::Point;
using torsion::SectionFields;

Strain strainOf(const CompositeValues &values, const Forces &forces)
{
    const Extended EIy{values.EIy}, EIz{values.EIz}, EIyz{values.EIyz};
    const Extended D = EIy * EIz - EIyz * EIyz;
    const Extended My{forces.My}, Mz{forces.Mz};
    Strain strain;
    strain.ys = values.ys;
    strain.zs = values.zs;
    // + 0.0: a strain that is zero reads "0", not "-0", as for one material.
    strain.atCentroid = static_cast<double>(Extended{forces.N} / Extended{values.EA}) + 0.0;
    strain.perY = static_cast<double>(-(Mz * EIy + My * EIyz) / D) + 0.0;
    strain.perZ = static_cast<double>((My * EIz + Mz * EIyz) / D) + 0.0;
    return strain;
}

// σx's extremes of each material that fills a ring, at the corners of its rings.
std::vector<MaterialSigma> cornerExtremes(const Strain &strain, const Rings &rings,
                                          const RingMaterials &materials)
{
    std::vector<MaterialSigma> out;
    for (std::size_t m = 0; m < materials.materials.size(); ++m) {
        const double E = materials.materials[m].E;
        MaterialSigma sigma;
        sigma.material = m;
        bool any = false;
        const auto consider = [&](std::size_t ring) {
            for (std::size_t i = rings.begin(ring); i < rings.end(ring); ++i) {
                const Corner &c = rings.corners()[i];
                const Extreme here{E * strain.at(c.y, c.z), c.y, c.z, i + 1};
                if (!any || here.value < sigma.sigmaMin.value)
                    sigma.sigmaMin = here;
                if (!any || here.value > sigma.sigmaMax.value)
                    sigma.sigmaMax = here;
                any = true;
            }
        };
        // What a material fills lies inside its rings, so a plane takes its extremes over it
        // at their corners.
        for (std::size_t r = 0; r < rings.count(); ++r) {
            if (materials.inside[r] == m)
                consider(r);
        }
        if (any)
            out.push_back(sigma);
    }
    return out;
}

// The fields with every node that elements of several materials share made one node for each
// of them, carrying the same values: each element's own τ stays as it was, and a node's mean
// takes the elements of one material only.
SectionFields splitAtMaterials(const SectionFields &fields)
{
    SectionFields split;
    split.origin = fields.origin;
    split.scale = fields.scale;
    split.centroid = fields.centroid;
    split.I_T = fields.I_T;
    split.material = fields.material;
    split.G = fields.G;
    split.E = fields.E;
    split.elements = fields.elements;
    // For each node the (material, new node) pairs made so far; rarely more than two.
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> made(fields.nodes.size());
    for (std::size_t j = 0; j < split.elements.size(); ++j) {
        const std::uint32_t m = fields.material[j];
        for (std::uint32_t &node : split.elements[j]) {
            auto &pairs = made[node];
            const auto found = std::find_if(pairs.begin(), pairs.end(),
                                            [m](const auto &pair) { return pair.first == m; });
            if (found != pairs.end()) {
                node = found->second;
                continue;
            }
            const auto added = static_cast<std::uint32_t>(split.nodes.size());
            split.nodes.push_back(fields.nodes[node]);
            split.omega.push_back(fields.omega[node]);
            split.psi.push_back(fields.psi[node]);
            split.phi.push_back(fields.phi[node]);
            pairs.emplace_back(m, added);
            node = added;
        }
    }
    return split;
}

// The material of each node of the split fields.
std::vector<std::uint32_t> nodeMaterials(const SectionFields &split)
{
    std::vector<std::uint32_t> of(split.nodes.size(), 0);
    for (std::size_t j = 0; j < split.elements.size(); ++j) {
        for (const std::uint32_t node : split.elements[j])
            of[node] = split.material[j];
    }
    return of;
}

void nodeField(const SectionFields &split, const RingMaterials &materials, const Forces &forces,
               CompositeStress &out)
{
    StressField &field = out.field;
    const double spread = shearField(split, forces, field);
    out.elementMaterial = split.material;
    const std::vector<std::uint32_t> material = nodeMaterials(split);
    const std::size_t n = field.nodes.size();
    field.sigma.resize(n);
    field.mises.resize(n);
    std::vector<bool> seen(materials.materials.size(), false);
    std::vector<Extreme> tauMax(materials.materials.size()), misesMax(tauMax.size());
    double tauLargest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t m = material[i];
        const Point &p = field.nodes[i];
        field.sigma[i] = materials.materials[m].E * out.strain.at(p.y, p.z);
        field.mises[i] = misesOf(field.sigma[i], field.tau[i]);
        if (!seen[m] || field.tau[i] > tauMax[m].value)
            tauMax[m] = {field.tau[i], p.y, p.z, 0};
        if (!seen[m] || field.mises[i] > misesMax[m].value)
            misesMax[m] = {field.mises[i], p.y, p.z, 0};
        seen[m] = true;
        tauLargest = std::max(tauLargest, field.tau[i]);
    }
    for (MaterialSigma &m : out.materials) {
        if (seen[m.material]) {
            m.tauMax = tauMax[m.material];
            m.misesMax = misesMax[m.material];
        }
    }
    out.tauError = tauLargest > 0 ? spread / tauLargest : 0;
}

// Without τ, σv = |σx|, largest at the corner of σx's extremes farther from zero.
void misesFromSigma(CompositeStress &out)
{
    for (MaterialSigma &m : out.materials) {
        const Extreme &far =
            std::fabs(m.sigmaMin.value) > std::fabs(m.sigmaMax.value) ? m.sigmaMin : m.sigmaMax;
        m.misesMax = {std::fabs(far.value), far.y, far.z, 0};
        m.tauMax = {0, far.y, far.z, 0};
    }
}

// Where a point lies among the rings: strictly inside ring r, on its outline, or outside.
enum class Side { Outside, Inside, OnOutline };

Side sideOf(std::span<const Corner> ring, Point p)
{
    bool inside = false;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
        const Corner &a = ring[i], &b = ring[(i + 1) % n];
        const Extended cross = (static_cast<Extended>(b.y) - a.y) * (p.z - a.z) -
                               (static_cast<Extended>(p.y) - a.y) * (b.z - a.z);
        if (cross == 0 && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y) &&
            std::min(a.z, b.z) <= p.z && p.z <= std::max(a.z, b.z))
            return Side::OnOutline;
        if ((a.z > p.z) != (b.z > p.z) && (cross > 0) == (b.z > a.z))
            inside = !inside;
    }
    return inside ? Side::Inside : Side::Outside;
}

// The material at a point on no outline: that of the innermost ring around it, if any.
std::optional<std::size_t> materialOff(const Rings &rings, const RingMaterials &materials,
                                       const std::vector<std::size_t> &depth, Point p)
{
    std::size_t innermost = RingMaterials::kOutside;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        if ((innermost == RingMaterials::kOutside || depth[r] > depth[innermost]) &&
            sideOf(rings.ring(r), p) == Side::Inside)
            innermost = r;
    }
    if (innermost == RingMaterials::kOutside || materials.inside[innermost] == RingMaterials::kHole)
        return std::nullopt;
    return materials.inside[innermost];
}

// The materials that meet at p, in their order, by the rings alone. At a point on an outline,
// those on either side of each edge through it, looked at a little way along the edge.
std::vector<std::size_t> materialsByRings(const Rings &rings, const RingMaterials &materials,
                                          Point p)
{
    std::vector<std::size_t> depth(rings.count(), 0);
    for (std::size_t r = 0; r < rings.count(); ++r) {
        for (std::size_t q = materials.parent[r]; q != RingMaterials::kOutside;
             q = materials.parent[q])
            ++depth[r];
    }
    std::vector<std::size_t> found;
    const auto add = [&](std::optional<std::size_t> m) {
        if (m && std::find(found.begin(), found.end(), *m) == found.end())
            found.push_back(*m);
    };
    bool onOutline = false;
    const std::span<const Corner> corners = rings.corners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner &a = corners[i], &b = corners[rings.next(i)];
        const Extended dy = static_cast<Extended>(b.y) - a.y, dz = static_cast<Extended>(b.z) - a.z;
        const Extended cross = dy * (p.z - a.z) - (static_cast<Extended>(p.y) - a.y) * dz;
        if (!(dy * dy + dz * dz > 0) || cross != 0 || p.y < std::min(a.y, b.y) ||
            p.y > std::max(a.y, b.y) || p.z < std::min(a.z, b.z) || p.z > std::max(a.z, b.z))
            continue;
        onOutline = true;
        // A millionth of the edge along it, away from its end, then a thousandth of that to
        // either side: near enough that only what meets at p lies between, far enough from
        // the edge for the test's rounding.
        const bool atEnd = p.y == b.y && p.z == b.z;
        const Extended along = atEnd ? Extended{-1e-6L} : Extended{1e-6L};
        const Extended y = p.y + along * dy, z = p.z + along * dz;
        for (const Extended side : {Extended{1e-9L}, Extended{-1e-9L}})
            add(materialOff(
                rings, materials, depth,
                {static_cast<double>(y - side * dz), static_cast<double>(z + side * dy)}));
    }
    if (!onOutline)
        add(materialOff(rings, materials, depth, p));
    std::sort(found.begin(), found.end());
    return found;
}

PointOutside outsideAt(Point p)
{
    return PointOutside("the point " + pointText({p.y, p.z}) + " lies outside the section");
}

void pointRows(const Rings &rings, const RingMaterials &materials, const SectionFields *split,
               std::size_t point, Point p, CompositeStress &out)
{
    const auto row = [&](std::size_t m, std::array<double, 2> tau) {
        PointStress s{p.y,    p.z,    materials.materials[m].E * out.strain.at(p.y, p.z),
                      tau[0], tau[1], std::hypot(tau[0], tau[1]),
                      0};
        s.mises = misesOf(s.sigma, s.tau);
        out.points.push_back({point, m, s});
    };
    if (split == nullptr) {
        const std::vector<std::size_t> found = materialsByRings(rings, materials, p);
        if (found.empty())
            throw outsideAt(p);
        for (const std::size_t m : found)
            row(m, {0, 0});
        return;
    }
    std::vector<Location> found = locateAll(*split, unitPoint(*split, p));
    if (found.empty())
        throw outsideAt(p);
    // The first element of each material that holds the point, in the order of the materials.
    std::stable_sort(found.begin(), found.end(), [&](const Location &x, const Location &y) {
        return split->material[x.element] < split->material[y.element];
    });
    for (std::size_t k = 0; k < found.size(); ++k) {
        const std::uint32_t m = split->material[found[k].element];
        if (k > 0 && split->material[found[k - 1].element] == m)
            continue;
        row(m, fieldShear(out.field, found[k]));
    }
}

} // namespace

double Strain::at(double y, double z) const
{
    return atCentroid + perY * (y - ys) + perZ * (z - zs);
}

CompositeStress compositeStresses(const CompositeValues &values, const Rings &rings,
                                  const RingMaterials &materials,
                                  const torsion::SectionFields *fields, const Forces &forces,
                                  std::span<const torsion::Point> at)
{
    CompositeStress out;
    out.forces = forces;
    out.strain = strainOf(values, forces);
    out.materials = cornerExtremes(out.strain, rings, materials);
    std::optional<SectionFields> split;
    if (fields != nullptr && !fields->elements.empty()) {
        if (fields->material.size() != fields->elements.size())
            throw std::invalid_argument(
                "the fields are not those of a section of several materials");
        split = splitAtMaterials(*fields);
        nodeField(*split, materials, forces, out);
    } else {
        misesFromSigma(out);
    }
    for (std::size_t k = 0; k < at.size(); ++k)
        pointRows(rings, materials, split ? &*split : nullptr, k, at[k], out);
    return out;
}

} // namespace stress
