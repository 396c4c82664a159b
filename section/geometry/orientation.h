// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/extended.h"
#include "section/geometry/corner.h"

// The side of c seen from a towards b: +1 when a, b, c turn counter-clockwise (c to the left,
// with y to the right and z upwards), -1 when clockwise, 0 when the three lie on one line.
// Exact for all finite corners: an 80-bit evaluation decides whenever its error bound allows,
// and an exact sum of the products decides the rest.
int orientation(const Corner &a, const Corner &b, const Corner &c);

// Twice the signed area of the triangle a, b, c in 80 bits: the size behind orientation(),
// for placing a crossing point, not for deciding a side.
Extended orientationValue(const Corner &a, const Corner &b, const Corner &c);
