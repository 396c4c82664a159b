// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/stress/composite_stress.h"

namespace stress
{

double Strain::at(double y, double z) const
{
    return atCentroid + perY * (y - ys) + perZ * (z - zs);
}

CompositeStress compositeStresses(const CompositeValues &values, const Rings &rings,
                                  const RingMaterials &materials, const Forces &forces)
{
    CompositeStress out;
    out.forces = forces;
    const Extended EIy{values.EIy}, EIz{values.EIz}, EIyz{values.EIyz};
    const Extended D = EIy * EIz - EIyz * EIyz;
    const Extended My{forces.My}, Mz{forces.Mz};
    out.strain.ys = values.ys;
    out.strain.zs = values.zs;
    out.strain.atCentroid = static_cast<double>(Extended{forces.N} / Extended{values.EA});
    out.strain.perY = static_cast<double>(-(Mz * EIy + My * EIyz) / D);
    out.strain.perZ = static_cast<double>((My * EIz + Mz * EIyz) / D);

    for (std::size_t m = 0; m < materials.materials.size(); ++m) {
        const double E = materials.materials[m].E;
        MaterialSigma sigma;
        sigma.material = m;
        bool any = false;
        const auto consider = [&](std::size_t ring) {
            for (std::size_t i = rings.begin(ring); i < rings.end(ring); ++i) {
                const Corner &c = rings.corners()[i];
                const Extreme here{E * out.strain.at(c.y, c.z), c.y, c.z, i + 1};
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
            out.materials.push_back(sigma);
    }
    return out;
}

} // namespace stress
