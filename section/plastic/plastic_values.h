// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/extended.h"
#include "section/elastic/section_values.h"
#include "section/geometry/rings.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>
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

// An axis of one direction through the section that halves its area: its position t = c,
// t measured from the centroid across the axis (the axis' direction turned a quarter
// counter-clockwise), the integral of |t - c| over the section, and the section's area.
// Weighted (weightedHalvingAxes), the axis balances the weighted area, the integral is
// weighted and so is the area.
struct HalvingAxis {
    Extended position = 0;
    Extended modulus = 0;
    Extended total = 0;
};

// The halving axis along the unit direction (dy, dz).
using HalvingAxisAlong = std::function<HalvingAxis(Extended dy, Extended dz)>;

// The plastic values from the halving axes along y, z, eta and zeta, found by `axis` for a
// section of `corners` corners with the elastic values `values`; for large sections the
// directions side by side.
PlasticValues plasticValuesFrom(const SectionValues &values, std::size_t corners,
                                const HalvingAxisAlong &axis);

// The halving axes along y, z, eta and zeta, eta at the angle alpha in degrees from y.
std::array<HalvingAxis, 4> halvingAxesAlong(double alpha, std::size_t corners,
                                            const HalvingAxisAlong &axis);

// The halving axes of a section whose ring r weighs weights[r] in every integral (its
// integrals taken counter-clockwise, a ring of weight 0 left out), about the centroid
// axes.ys, axes.zs, with eta at axes.alpha: the axes that halve the weighted area, each
// with the weighted integral of |t - c| and the weighted area. The weighted area on either
// side of any line must rise as the line moves across, as when the weight at every point of
// the section, the sum of those of the rings round it, is at least 0.
std::array<HalvingAxis, 4> weightedHalvingAxes(const Rings &rings,
                                               std::span<const Extended> weights,
                                               const SectionValues &axes);
