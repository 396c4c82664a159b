// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/corner.h"

#include <cstddef>
#include <optional>
#include <vector>

// Two edges of an outline that meet where a simple outline does not (see edge_contact.h),
// the lower edge number first, and a point where they meet.
struct Crossing {
    std::size_t firstEdge = 0;
    std::size_t secondEdge = 0;
    Corner point;
};

// Some conflicting pair of edges of the closed outline, or nothing when the outline is simple.
// Preconditions: at least three finite corners, no two consecutive ones equal (the last and
// the first included).
//
// A Shamos-Hoey sweep in O(n log n) that keeps x-monotone chains instead of single edges in
// its status: the edges of one chain cannot meet each other, so a smooth outline of a million
// corners has only a few chains in the status, and the zig-zag outline of the worst case
// degrades to the classic sweep over edges. All decisions are exact (orientation.h).
std::optional<Crossing> findCrossing(const std::vector<Corner> &corners);
