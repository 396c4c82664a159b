// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/corner.h"
#include "section/report/triangle_field.h"

#include <span>
#include <vector>

// The part of a linear field where its values lie in one band, as closed loops: a loop's
// last point joins its first. The loops run counter-clockwise around the band's region and
// clockwise around what it encloses but does not hold, so that filling them by the non-zero
// rule fills the region. Edges that two pieces of the band share are left out: a band is as
// many loops as its region has boundaries, however many triangles it covers.
using BandLoops = std::vector<std::vector<Corner>>;

// One entry per band between successive limits: band k holds the values in
// [limits[k], limits[k + 1]), the last band its upper limit as well. Limits rise; fewer than
// two give no band. A triangle whose values all lie outside the limits adds to no band.
// The field's nodes, triangles and values are taken as they are (stressSvg checks them).
std::vector<BandLoops> isoBands(const StressField &field, std::span<const double> limits);
