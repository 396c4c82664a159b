// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/section_values.h"
#include "section/geometry/bulge_ring.h"
#include "section/plastic/plastic_values.h"

#include <array>
#include <span>
#include <vector>

// The plastic neutral axes and moduli (PlasticValues) of a section bounded by rings of
// straight edges and circular arcs that neither cross nor touch, holes[r] telling whether
// ring r is a hole and `values` its elastic values (arcSectionValues).
//
// As for straight edges (plastic_values.h), the area below an axis is a sum over the parts
// of the edges below it, now with each arc's part as its chord plus its circular segment in
// closed form; arcs are split where they turn back across the axis' direction, so that every
// piece is crossed once at most. Between two consecutive ends of pieces the area below is no
// longer quadratic where an arc is cut, so the halving position is solved there by Newton's
// method, bracketed, with the width of the section at the axis as the derivative; the point
// where the axis cuts an arc is solved on the arc the same way. Every sum is taken in 80 bits
// with compensation, relative to the centroid.
PlasticValues arcPlasticValues(const std::vector<BulgeRing> &rings, const std::vector<bool> &holes,
                               const SectionValues &values);

// The halving axes of rings with arcs, ring r weighing weights[r], as weightedHalvingAxes
// gives them for straight edges.
std::array<HalvingAxis, 4> weightedArcHalvingAxes(const std::vector<BulgeRing> &rings,
                                                  std::span<const Extended> weights,
                                                  const SectionValues &axes);
