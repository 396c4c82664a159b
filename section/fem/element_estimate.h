// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/section_rings.h"
#include "section/fem/wall_thickness.h"

#include <vector>

namespace torsion
{

// About how many triangles meshSection makes for `size` (unit coordinates), from the area and
// the thin faces alone, before meshing: the bulk at `size`, and along each thin face half its
// wall at the size the walls ask for (with `walls`, size_field.h) or the wall's thickness
// (without: a Delaunay mesh needs about that much in a wall, whatever the size bound).
// Within a factor of two for the sections of the tests; meant to refuse at once what could
// never be meshed, not to plan.
double estimatedElements(const PreparedSection &section, const std::vector<ThinFace> &faces,
                         double size, bool walls);

} // namespace torsion
