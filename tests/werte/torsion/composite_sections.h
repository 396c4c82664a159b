// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/composite_torsion.h"
#include "sections.h"

#include <cstddef>
#include <utility>
#include <vector>

// Sections of several materials as the composite torsion tests build them.
namespace sections
{

constexpr std::size_t hole = RingMaterials::kHole;
constexpr std::size_t outside = RingMaterials::kOutside;

// A section of several materials as the analysis takes it: the rings' corners in one array.
struct Composite {
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    RingMaterials materials;

    Composite(const std::vector<Ring> &rings, std::vector<Material> kinds,
              std::vector<std::size_t> inside, std::vector<std::size_t> parent)
    {
        for (const Ring &ring : rings) {
            starts.push_back(corners.size());
            for (const Point &p : ring)
                corners.push_back({p.y, p.z});
        }
        materials.materials = std::move(kinds);
        materials.inside = std::move(inside);
        materials.parent = std::move(parent);
    }

    torsion::CompositeResult analyse(const torsion::Options &options) const
    {
        return torsion::analyseComposite(Rings(corners, starts), materials, options);
    }

    torsion::CompositeResult analyse(double meshSize = 0) const
    {
        torsion::Options options;
        options.meshSize = meshSize;
        return analyse(options);
    }
};

} // namespace sections
