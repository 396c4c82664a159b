// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/rings.h"
#include "werte/section_values.h"

#include <vector>

// The plastic neutral axes and the plastic section moduli of a checked section (see
// PlasticValues), `values` its elastic values and holes[r] whether ring r is a hole.
//
// Exact for the polygon, without a mesh: the area on one side of an axis is a sum over the
// edges of the part of each edge on that side (Green's theorem in a form in which the cut
// along the axis adds nothing), so it is quadratic in the axis' position between two
// consecutive corners' positions. A binary search over the corners' positions finds the
// interval that holds the halving position, and the quadratic through three points of it
// gives the position itself; the modulus is the first moment of both halves about it. Every
// sum is taken in 80 bits with compensation, relative to the centroid.
PlasticValues plasticValues(const Rings &rings, const std::vector<bool> &holes,
                            const SectionValues &values);
