// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/composite_values.h"
#include "section/geometry/ring_materials.h"
#include "section/geometry/rings.h"
#include "section/stress/composite_stress.h"
#include "tests/werte/stress/quadratic_grid.h"

#include <cmath>
#include <string>
#include <vector>

// A section of rectangles of two materials stacked on each other, with σx of the program's
// composite stresses and a hand-made field on 6-node triangles: each rectangle has nodes of
// its own, split from its neighbour's where they meet, σx = E_m ε at each, as the finite
// elements give it, and a τ that differs from material to material.
namespace composite_field
{

struct Block {
    double y0, z0, y1, z1;
    std::uint32_t columns, rows;
    std::size_t material;
};

struct Section {
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    RingMaterials materials;
    stress::CompositeStress stresses;

    Rings rings() const { return Rings(corners, starts); }
};

// The rectangles lie apart or share edges; nodes on a shared edge must lie at the same places
// on both sides (the columns chosen so). `roughness` scales each node's σx by (1 + roughness),
// as the rounding of the finite elements would.
inline Section section(const std::vector<Material> &materials, const std::vector<Block> &blocks,
                       const stress::Forces &forces, double roughness = 0)
{
    Section s;
    s.materials.materials = materials;
    for (const Block &b : blocks) {
        s.starts.push_back(s.corners.size());
        s.corners.insert(s.corners.end(), {{b.y0, b.z0}, {b.y1, b.z0}, {b.y1, b.z1}, {b.y0, b.z1}});
        s.materials.inside.push_back(b.material);
        s.materials.parent.push_back(RingMaterials::kOutside);
    }
    const CompositeValues values = compositeValues(s.rings(), s.materials, materials.front().E);
    s.stresses = stress::compositeStresses(values, s.rings(), s.materials, nullptr, forces);
    const stress::Strain strain = s.stresses.strain;
    for (const Block &b : blocks) {
        const double E = materials[b.material].E;
        // A shear flow of its own in each material: parabolic across its height.
        const double middle = (b.z0 + b.z1) / 2, half = (b.z1 - b.z0) / 2;
        const double tauTop = 1 + static_cast<double>(b.material);
        const std::size_t added = quadratic_grid::addRectangle(
            s.stresses.field, b.y0, b.z0, b.y1, b.z1, b.columns, b.rows, [&](double y, double z) {
                const double u = (z - middle) / half;
                return quadratic_grid::PointValues{E * strain.at(y, z) * (1 + roughness), 0,
                                                   tauTop * (1 - u * u)};
            });
        s.stresses.elementMaterial.insert(s.stresses.elementMaterial.end(), added,
                                          static_cast<std::uint32_t>(b.material));
    }
    // The largest |τ| and σv of each material over its nodes.
    const stress::StressField &field = s.stresses.field;
    for (stress::MaterialSigma &m : s.stresses.materials) {
        for (std::size_t e = 0; e < field.elements.size(); ++e) {
            if (s.stresses.elementMaterial[e] != m.material)
                continue;
            for (const std::uint32_t n : field.elements[e]) {
                const torsion::Point &p = field.nodes[n];
                if (field.tau[n] > m.tauMax.value)
                    m.tauMax = {field.tau[n], p.y, p.z, 0};
                if (field.mises[n] > m.misesMax.value)
                    m.misesMax = {field.mises[n], p.y, p.z, 0};
            }
        }
    }
    return s;
}

// A bimetal strip 10 x 2: steel below z = 1, aluminium above.
inline Section bimetal(const stress::Forces &forces, double roughness = 0)
{
    return section({{"steel", 210000, 0.3, {}}, {"alu", 70000, 0.33, {}}},
                   {{0, 0, 10, 1, 5, 2, 0}, {0, 1, 10, 2, 5, 2, 1}}, forces, roughness);
}

} // namespace composite_field
