// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/mesh.h"

#include <vector>

namespace stress
{

// The stresses over the section, at the nodes of the mesh in section coordinates, for a
// picture: the 6-node triangles of torsion/mesh.h (corners 0, 1, 2, then the midpoints of
// 0-1, 1-2, 2-0), each value per node, τ the mean of the elements that meet there. Without
// the finite elements (no shear forces and no mesh) the mesh is empty.
struct StressField {
    std::vector<torsion::Point> nodes;
    std::vector<torsion::Element> elements;
    std::vector<double> sigma, tauY, tauZ, tau, mises;
};

} // namespace stress
