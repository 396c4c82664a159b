// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/section_values.h"
#include "section/geometry/corner.h"
#include "section/geometry/rings.h"

#include <string>
#include <vector>

// An SVG picture of the section to scale: one scale for y and z, y to the right and z
// upwards, the longer side of the bounding box kLongSide units long, kMargin units of margin
// around it. Elements, each with its class:
//   polygon "section"      the corners in their order; for several rings a path "section"
//                          of one closed subpath per ring, filled even-odd
//   line "eta-axis"        the principal axis of I eta, through the centroid
//   line "zeta-axis"       the principal axis of I zeta, through the centroid
//   text "eta-label", "zeta-label" on the positive side of each axis, near the centroid
//   circle "centroid"      at (ys, zs)
// Coordinates are written with three decimals.
inline constexpr double kLongSide = 600;
inline constexpr double kMargin = 40;
std::string sectionSvg(const std::vector<Corner> &corners, const SectionValues &values);
std::string sectionSvg(const Rings &rings, const SectionValues &values);
