// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/corner.h"

#include <cstddef>
#include <vector>

// Edge e of an outline runs from corner e to corner e + 1, the last one back to corner 0.
// Preconditions for both functions: at least three corners, no two consecutive ones equal,
// e != f, both below the number of corners.

// Whether edges e and f meet where a simple outline does not: two edges that are not
// neighbours must have no point in common; neighbours share their common corner only, so
// they conflict when they fold back onto each other along one line.
bool edgesConflict(const std::vector<Corner> &corners, std::size_t e, std::size_t f);

// A point where two conflicting edges meet: the crossing point of a proper crossing (rounded),
// the corner that touches the other edge, or, for edges that overlap along a line, the end
// of the overlap that comes first in the sweep order (the corner where neighbours fold back
// is not taken, since it is their shared corner anyway).
Corner contactPoint(const std::vector<Corner> &corners, std::size_t e, std::size_t f);
