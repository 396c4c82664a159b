// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/section_values.h"
#include "section/geometry/bulge_ring.h"
#include "section/geometry/corner.h"

#include <cstddef>
#include <vector>

// The integrals of the region a ring bounds, about (refY, refZ): each straight edge by the
// shoelace terms, each arc by those of its chord plus the closed-form integrals of the
// circular segment between chord and arc (circular_segment.h), added where the arc lies
// outside the chord and taken away where it lies inside. Signed: positive for a ring that
// runs counter-clockwise.
AreaIntegrals ringIntegrals(const BulgeRing &ring, double refY, double refZ);

// The box around a ring, its arcs' outermost points included.
SectionBox ringBox(const BulgeRing &ring);

// How many of the other rings each ring lies inside. Precondition: the rings neither cross
// nor touch, so that one corner decides.
std::vector<std::size_t> nestingDepths(const std::vector<BulgeRing> &rings);

// Whether (y, z) lies inside the region of the ring: inside its chord polygon or inside one
// of its arcs' segments, but not both.
bool insideRing(const BulgeRing &ring, Extended y, Extended z);

// The values of a section bounded by rings that neither cross nor touch: a ring inside an
// odd number of others is a hole, one inside an even number is material (an island in a
// hole, say). `corners` counts the corners of all rings, `counterClockwise` is the direction
// of the first ring. Precondition: at least one ring, the area not zero.
SectionValues arcSectionValues(const std::vector<BulgeRing> &rings);

// The same with holes[r] telling whether ring r is a hole, as a nesting already decided
// (ring_nesting.h for rings without arcs, nestingDepths() with them) tells.
SectionValues arcSectionValues(const std::vector<BulgeRing> &rings, const std::vector<bool> &holes);

// The length of all rings, each arc with its own length: chord c and bulge b give
// c (1 + b^2) atan|b| / |b|. Summed in 80 bits with compensation.
double arcPerimeter(const std::vector<BulgeRing> &rings);

// The ring with each arc replaced by chords between points on it, as many as keep every
// chord within `tolerance` of its arc (at most kMaxChordsPerArc); straight edges stay.
inline constexpr std::size_t kMaxChordsPerArc = 1u << 16;
std::vector<Corner> polygonised(const BulgeRing &ring, double tolerance);
