// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/rings.h"

#include <cstddef>
#include <optional>
#include <vector>

// Two edges of a section's rings that meet where they must not (see edge_contact.h), the
// lower edge number first, and a point where they meet.
struct Crossing {
    std::size_t firstEdge = 0;
    std::size_t secondEdge = 0;
    Corner point;
};

// Some conflicting pair of edges of the rings, or nothing when each ring is simple and no two
// rings meet. Preconditions: at least three finite corners in each ring, no two consecutive
// ones equal (the last and the first included).
//
// A Shamos-Hoey sweep in O(n log n) that keeps x-monotone chains instead of single edges in
// its status: the edges of one chain cannot meet each other, so a smooth outline of a million
// corners has only a few chains in the status, and the zig-zag outline of the worst case
// degrades to the classic sweep over edges. All decisions are exact (orientation.h).
std::optional<Crossing> findCrossing(const Rings &rings);

// The same for one ring.
std::optional<Crossing> findCrossing(const std::vector<Corner> &corners);
