// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/corner.h"

#include <array>
#include <cstddef>
#include <span>

// A stress over the section, linear on each triangle: node n lies at nodes[n] and carries
// values[n]; a triangle names its three nodes. A field solved on six-node triangles is given
// by splitting each into its four corner and mid-side triangles. The order of a triangle's
// nodes does not matter; triangles of no area add nothing. A view: the arrays belong to the
// caller and must outlive it.
struct StressField {
    std::span<const Corner> nodes;
    std::span<const std::array<std::size_t, 3>> triangles;
    std::span<const double> values;
};
