// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/rings.h"

#include <cstddef>

// Edge e runs from corner e to the next corner of its ring (rings.h). Preconditions for both
// functions: at least three corners in each ring, no two consecutive ones equal, e != f, both
// below the number of corners.

// Whether edges e and f meet where the rings of a section do not: two edges that are not
// neighbours on one ring must have no point in common, whether of one ring or of two;
// neighbours share their common corner only, so they conflict when they fold back onto each
// other along one line.
bool edgesConflict(const Rings &rings, std::size_t e, std::size_t f);

// A point where two conflicting edges meet: the crossing point of a proper crossing (rounded),
// the corner that touches the other edge, or, for edges that overlap along a line, the end
// of the overlap that comes first in the sweep order (the corner where neighbours fold back
// is not taken, since it is their shared corner anyway).
Corner contactPoint(const Rings &rings, std::size_t e, std::size_t f);
