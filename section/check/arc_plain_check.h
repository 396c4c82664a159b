// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/check/plain_check.h"
#include "section/geometry/bulge_ring.h"

#include <vector>

// What the textbook computation gives for rings with arcs (holes[r] telling whether ring r is
// a hole): the shoelace sums of the chords about the origin in plain doubles, and for each arc
// its circular segment by the textbook formulas about the circle's centre (the sector less the
// triangle: R^2 (phi - sin phi cos phi) and so on, phi the half angle), moved to the origin;
// the centroidal moments from the parallel axis theorem. Every intermediate is a double.
PlainValues plainArcValues(const std::vector<BulgeRing> &rings, const std::vector<bool> &holes);
