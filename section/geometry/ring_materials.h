// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/extended.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// A material of a section: its name as the user gave it, Young's modulus, Poisson's ratio and,
// where given, the yield stress. The shear modulus follows as G = E / (2 (1 + nu)).
struct Material {
    std::string name;
    double E = 1;
    double nu = 0;
    std::optional<double> fy;

    double G() const { return E / (2 * (1 + nu)); }
};

// What fills each ring of a section (in the order of its Rings): a material, or nothing (a
// hole). What a ring encloses is its material up to the rings nested in it, each of which
// replaces what it covers with its own. A section without materials has one, the default
// (E = 1, nu = 0, no yield stress), and every ring is that material or a hole, by nesting.
struct RingMaterials {
    static constexpr std::size_t kHole = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t kOutside = std::numeric_limits<std::size_t>::max();

    std::vector<Material> materials;
    // For each ring: the index into `materials` of what fills it, or kHole.
    std::vector<std::size_t> inside;
    // For each ring: the ring it lies directly inside, or kOutside for an outer ring.
    std::vector<std::size_t> parent;

    // What `property` of a material is worth in ring r, less what it replaces: the weight of
    // ring r's integrals (taken counter-clockwise) in a sum over the section. A hole and the
    // outside are worth 0. In Extended, so that the difference of two moduli is exact.
    template <class Property> Extended weight(std::size_t r, Property property) const
    {
        const auto worth = [&](std::size_t material) {
            return material == kHole ? Extended{0} : Extended{property(materials[material])};
        };
        const Extended outside = parent[r] == kOutside ? Extended{0} : worth(inside[parent[r]]);
        return worth(inside[r]) - outside;
    }
};
