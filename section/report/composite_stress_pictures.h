// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/ring_materials.h"
#include "section/geometry/rings.h"
#include "section/report/stress_pictures.h"
#include "section/stress/composite_stress.h"

#include <string>

// The SVG picture (stress_svg.h) of one stress over a section of several materials, from the
// field of `stresses`, whose nodes are split where materials meet, so that σx jumps there:
//   σx: one scale for the whole section, centred on 0, its bar from the lowest σx of any
//       material to the highest, to the last digit; the neutral axis ε = 0 (one line for
//       every material); each material's two extremes marked with its name;
//   |τ| and σv: the bar over the nodes' values, each material's largest value marked with its
//       name, and the arrows of τ.
// Every picture draws the boundaries where two materials meet (the mesh's edges between
// elements of two materials) and each material's name inside it. Markers at one point share
// one label. `separator` and `corner` as for stressPicture. Throws SectionError when there is no
// mesh to draw on, when the elements and their materials differ in number, or when an element names
// a material that `materials` does not hold.
std::string compositeStressPicture(const Rings &rings, const RingMaterials &materials,
                                   const stress::CompositeStress &stresses, StressKind kind,
                                   char separator, const std::string &corner = "corner");
