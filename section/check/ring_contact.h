// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/bulge_ring.h"
#include "section/geometry/corner.h"

#include <cstddef>
#include <optional>
#include <vector>

// Two edges of the same ring or of two rings that meet where the outlines of a section do
// not: edges that are not neighbours have no point in common, and neighbours share their
// common corner only. Edge e of a ring runs from corner e to corner e + 1.
struct RingContact {
    std::size_t firstRing = 0;
    std::size_t firstEdge = 0;
    std::size_t secondRing = 0;
    std::size_t secondEdge = 0;
    Corner point;
};

// Some such pair, or nothing. Points closer than `tolerance` count as one, so that outlines
// closer than that touch; an arc that stands off its chord by less than `tolerance` counts as
// its chord. Every pair of edges whose boxes overlap is tested, found through a tree of the
// boxes; for the outlines of sections that is a few pairs per edge. The pair reported is the
// one whose first edge comes first, rings and edges in their order.
std::optional<RingContact> findRingContact(const std::vector<BulgeRing> &rings, double tolerance);
