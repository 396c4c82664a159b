// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/bulge_ring.h"
#include "section/read/dxf_entities.h"

#include <cstddef>
#include <string>
#include <vector>

// A ring of a drawing and, for each of its edges, the entity (an index into
// DxfEntities::sources) that the edge comes from.
struct DrawingRing {
    BulgeRing ring;
    std::vector<std::size_t> edgeSources;
};

struct ChainedOutlines {
    std::vector<DrawingRing> rings;
    std::vector<std::string> faults;
};

// Joins the open pieces end to end into closed rings, an end meeting the one other end that
// lies within `tolerance` of it, and takes the closed pieces as they are. Consecutive corners
// within `tolerance` of each other become one. Faults, each naming the entity, its layer and
// handle and the point:
//   an end that meets no other:        "... the outline is open: this end meets no other"
//   the nearest end too far away:      "... a gap of <d> to the end of <entity> at (<y>, <z>),
//                                       more than the joining tolerance <t>"
//   more than two ends at one point:   "... <n> ends of outlines meet here; a section's
//                                       outline meets one other end at each corner"
//   a ring of no area:                 "... the outline encloses no area"
// A gap is an end whose nearest free end lies within `gapReach`.
ChainedOutlines chainOutlines(const DxfEntities &entities, double tolerance, double gapReach);
