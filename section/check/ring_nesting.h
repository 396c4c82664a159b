// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/rings.h"

#include <vector>

// Which rings are holes: those that lie inside an odd number of other rings, whatever the
// direction of their corners. A ring inside a hole is material again, as an island in a lake.
// Precondition: no two rings meet (findCrossing() found nothing), so that a ring lies inside
// another exactly when one of its corners does; the decisions are exact (orientation.h).
std::vector<bool> holesOf(const Rings &rings);

// Whether a point that lies on none of the ring's edges lies inside the ring.
bool insideRing(const Corner &point, std::span<const Corner> ring);
