// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stress_fixture.h"

#include "section/elastic/composite_values.h"
#include "section/fem/composite_torsion.h"
#include "section/stress/composite_stress.h"

#include <span>
#include <vector>

// A section of several materials with its composite values and, when meshed, the fields of
// the composite finite elements, as the composite stresses take them.
namespace fixture
{

struct Composite {
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    RingMaterials materials;
    CompositeValues values;
    torsion::SectionFields fields; // empty when not meshed
    torsion::CompositeResult fe;

    Rings rings() const { return Rings(corners, starts); }
    stress::CompositeStress stresses(const stress::Forces &forces,
                                     std::span<const torsion::Point> at = {}) const
    {
        return stress::compositeStresses(values, rings(), materials,
                                         fields.elements.empty() ? nullptr : &fields, forces, at);
    }
};

// `inside` and `parent` as in RingMaterials; the reference modulus the first material's.
inline Composite composite(const std::vector<Outline> &outlines, std::vector<Material> materials,
                           std::vector<std::size_t> inside, std::vector<std::size_t> parent,
                           bool meshed = true)
{
    Composite c;
    for (const Outline &ring : outlines) {
        c.starts.push_back(c.corners.size());
        c.corners.insert(c.corners.end(), ring.begin(), ring.end());
    }
    c.materials = {std::move(materials), std::move(inside), std::move(parent)};
    c.values = compositeValues(c.rings(), c.materials, c.materials.materials.front().E);
    if (meshed)
        c.fe = torsion::analyseComposite(c.rings(), c.materials, {}, c.fields);
    return c;
}

} // namespace fixture
