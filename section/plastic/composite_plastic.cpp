// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/plastic/composite_plastic.h"

#include "analysis/extended.h"
#include "section/elastic/arc_section.h"
#include "section/elastic/section_values.h"
#include "section/geometry/stored_double.h"
#include "section/plastic/arc_plastic.h"
#include "section/plastic/plastic_values.h"

#include <array>
#include <cstddef>

namespace
{

// The yield stress that all materials filling a ring share, 0 where they differ; nothing
// where one of them has none.
std::optional<double> commonYieldStress(const RingMaterials &materials)
{
    std::optional<double> common;
    bool differ = false;
    for (const std::size_t m : materials.inside) {
        if (m == RingMaterials::kHole)
            continue;
        const std::optional<double> fy = materials.materials[m].fy;
        if (!fy)
            return std::nullopt;
        differ = differ || (common && *common != *fy);
        common = fy;
    }
    return differ ? 0.0 : common.value_or(0.0);
}

std::vector<Extended> yieldWeights(const RingMaterials &materials)
{
    std::vector<Extended> weights;
    for (std::size_t r = 0; r < materials.inside.size(); ++r)
        weights.push_back(materials.weight(r, [](const Material &m) { return *m.fy; }));
    return weights;
}

SectionValues axesOf(const CompositeAxes &axes)
{
    SectionValues values;
    values.ys = axes.ys;
    values.zs = axes.zs;
    values.alpha = axes.alpha;
    return values;
}

// As plasticValuesFrom places the axes: along y t = z - zs, along z t = -(y - ys), along
// eta t = zeta, along zeta t = -eta.
CompositePlasticValues fromHalvingAxes(const std::array<HalvingAxis, 4> &halving,
                                       const CompositeAxes &axes)
{
    CompositePlasticValues plastic;
    plastic.Npl = stored(halving[0].total);
    plastic.zPl = stored(axes.zs + halving[0].position);
    plastic.MplY = stored(halving[0].modulus);
    plastic.yPl = stored(axes.ys - halving[1].position);
    plastic.MplZ = stored(halving[1].modulus);
    plastic.zetaPl = stored(halving[2].position);
    plastic.MplEta = stored(halving[2].modulus);
    plastic.etaPl = stored(-halving[3].position);
    plastic.MplZeta = stored(halving[3].modulus);
    return plastic;
}

// A section of one yield stress fy is a section of one material, the rings that weigh
// less than nothing its holes: its values are those of one material, times fy.
CompositePlasticValues fromOneMaterial(const PlasticValues &p, double A, double fy)
{
    CompositePlasticValues plastic;
    plastic.Npl = fy * A;
    plastic.yPl = p.yPl;
    plastic.zPl = p.zPl;
    plastic.etaPl = p.etaPl;
    plastic.zetaPl = p.zetaPl;
    plastic.MplY = fy * p.Wy;
    plastic.MplZ = fy * p.Wz;
    plastic.MplEta = fy * p.Weta;
    plastic.MplZeta = fy * p.Wzeta;
    return plastic;
}

// The rings that weigh something, and which of them are holes.
struct WeighingRings {
    std::vector<std::size_t> kept;
    std::vector<bool> holes;

    explicit WeighingRings(const std::vector<Extended> &weights)
    {
        for (std::size_t r = 0; r < weights.size(); ++r) {
            if (weights[r] != 0) {
                kept.push_back(r);
                holes.push_back(weights[r] < 0);
            }
        }
    }
};

} // namespace

std::optional<CompositePlasticValues> compositePlasticValues(const Rings &rings,
                                                             const RingMaterials &materials,
                                                             const CompositeAxes &axes)
{
    const std::optional<double> fy = commonYieldStress(materials);
    if (!fy)
        return std::nullopt;
    const std::vector<Extended> weights = yieldWeights(materials);
    if (*fy == 0)
        return fromHalvingAxes(weightedHalvingAxes(rings, weights, axesOf(axes)), axes);
    const WeighingRings weighing(weights);
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    if (weighing.kept.size() < rings.count()) {
        for (const std::size_t r : weighing.kept) {
            starts.push_back(corners.size());
            corners.insert(corners.end(), rings.ring(r).begin(), rings.ring(r).end());
        }
    }
    // The rings themselves where none is left out, rather than a copy of a large section.
    const Rings kept = weighing.kept.size() < rings.count() ? Rings(corners, starts) : rings;
    SectionValues values = sectionValues(kept, weighing.holes);
    const double A = values.A;
    values.ys = axes.ys;
    values.zs = axes.zs;
    values.alpha = axes.alpha;
    return fromOneMaterial(plasticValues(kept, weighing.holes, values), A, *fy);
}

std::optional<CompositePlasticValues> compositePlasticValues(const std::vector<BulgeRing> &rings,
                                                             const RingMaterials &materials,
                                                             const CompositeAxes &axes)
{
    const std::optional<double> fy = commonYieldStress(materials);
    if (!fy)
        return std::nullopt;
    const std::vector<Extended> weights = yieldWeights(materials);
    if (*fy == 0)
        return fromHalvingAxes(weightedArcHalvingAxes(rings, weights, axesOf(axes)), axes);
    const WeighingRings weighing(weights);
    std::vector<BulgeRing> kept;
    for (const std::size_t r : weighing.kept)
        kept.push_back(rings[r]);
    SectionValues values = arcSectionValues(kept, weighing.holes);
    const double A = values.A;
    values.ys = axes.ys;
    values.zs = axes.zs;
    values.alpha = axes.alpha;
    return fromOneMaterial(arcPlasticValues(kept, weighing.holes, values), A, *fy);
}
