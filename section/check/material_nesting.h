// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/ring_materials.h"
#include "section/geometry/rings.h"
#include "section/read/corner_text.h"
#include "section/read/ring_fill.h"

#include <optional>
#include <span>

// The checks and the nesting of a section whose comment lines name what fills its rings
// (ring_fill.h); the input prepared as prepareOutline() leaves it.
//
// The rule: rings of one material, and any ring with "# hole", must not meet at all, as the
// rings of a section of one material must not; rings of two different materials may share
// edges and touch, but neither may reach into the other: they lie apart or one lies inside
// the other. Throws, after rejectCrossing's reasons for the rings of each material with the
// holes, "ring <r> and ring <s> overlap: <edge> and <edge> cross at (<y>, <z>)" or
// "ring <r> and ring <s> overlap at (<y>, <z>)" (a point inside both), or "ring <r> and ring
// <s> have the same outline".
void rejectMaterialCrossing(const CornerInput &input, const RingFill &fill);

// What fills each ring: a ring inside a ring of another material is of its own material and
// replaces what it covers; a ring inside a ring of the same material, or with "# hole", is a
// hole; a ring inside a hole is material again. Preconditions: the rings pass
// rejectMaterialCrossing. Throws "ring <r> is marked as a hole but lies inside no ring", on
// the line of its first corner.
RingMaterials ringMaterialsOf(const CornerInput &input, const RingFill &fill);

// How two rings of different materials reach into each other, where they do: two edges
// that cross (firstEdge of `a`, secondEdge of `b`, counted within the rings, `point` where
// they cross), a piece of one
// ring's edges inside the other (`point` the middle of that piece), or the same outline.
struct Overlap {
    enum class Kind { Cross, Inside, Same };
    Kind kind = Kind::Cross;
    Corner point;
    std::size_t firstEdge = 0;
    std::size_t secondEdge = 0;
};
std::optional<Overlap> findOverlap(std::span<const Corner> a, std::span<const Corner> b);

// Whether ring `inner` lies inside ring `outer`, the two apart, nested or touching as the
// rule allows: decided by the first of inner's corners, then of its edges' middles, that does
// not lie on outer's edges.
bool ringInside(std::span<const Corner> inner, std::span<const Corner> outer);

// From the rings around each ring: the ring directly around each (the one with most around it;
// RingMaterials::kOutside for an outer ring), and the rings in an order with each after the
// ring around it.
struct RingTree {
    std::vector<std::size_t> parent;
    std::vector<std::size_t> outerFirst;
};
RingTree ringTree(const std::vector<std::vector<std::size_t>> &around);
