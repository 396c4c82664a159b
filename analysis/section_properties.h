// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/corner_columns.h"

#include <cstdint>

// Area and centroid of the polygon of corners 0..Anz, closed back to corner 0.
// A is positive for counter-clockwise corners (y right, z up). Zero area gives ys = zs = NaN
// (or an infinity where rounding leaves a non-zero moment); overflow gives infinities or NaN.
struct SectionProperties {
    double A = 0;
    double ys = 0;
    double zs = 0;
};

// Shoelace sums over the corners, read through `corners` (see corner_columns.h), in 80-bit
// intermediates with every coordinate, sum and result stored as a double. Edge i (0 <= i < Anz)
// reads y[i], z[i], y[i+1], z[i+1]; the closing edge reads y[0], z[0] again. Per edge, in this
// order: the cross term (Extended)y1*z2 - (Extended)y2*z1, then sA += cross, sY += cross*(y1+y2)/6
// and sZ += cross*(z1+z2)/6, each sum rounded to double when stored; A = sA/2, then ys = sY/A and
// zs = sZ/A with the stored A. The order fixes the last digits: reversed corners may differ
// there, and corners collinear only as decimals give the tiny area of their doubles.
// Raises ERangeError when Anz is 0 (before any item is read) and the errors of reading the
// items (EConvertError, EListBoxIndexError); nothing is returned then.
SectionProperties Berechnung(CornerColumns &corners, std::uint16_t Anz);
