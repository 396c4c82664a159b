// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/section_rings.h"
#include "section/fem/wall_thickness.h"
#include "section/geometry/ring_materials.h"

#include <span>
#include <vector>

namespace torsion
{

// Each material's region of a section of several, as a section of that material alone: the
// rings it fills turned counter-clockwise, the rings directly inside them (holes and other
// materials alike) clockwise, in the unit coordinates of `section`, whose rings are those of
// `materials` in the same order. An edge that two materials share is a boundary of both
// regions, so that a thin layer glued to a thick one is a thin wall of its own. One region
// per material that fills a ring, in the order of `materials.materials`.
std::vector<PreparedSection> materialRegions(const PreparedSection &section,
                                             const RingMaterials &materials);

// The thin faces (wall_thickness.h) of every region, each found within its own region: a
// face faces another only across its own material.
std::vector<ThinFace> thinFaces(std::span<const PreparedSection> regions, double limit);

} // namespace torsion
