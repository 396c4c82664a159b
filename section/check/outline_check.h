// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/check/crossing_sweep.h"
#include "section/geometry/rings.h"
#include "section/read/corner_text.h"

#include <vector>

// Makes the corners of a text into rings that bound a section, or says why they do not.
// In this order, each failure a SectionError with the line it concerns where there is one:
//   two consecutive corners at one point:  "corner <k> is the same point as corner <k-1>
//                                           (line <l>)", on the line of corner k
//   a last corner that repeats the first   dropped, its line returned
//   of its ring:
//   fewer than three corners:              "no corners; ...", "only 1 corner; ...",
//                                           "only <n> corners; a section needs at least 3"
//   all corners on one line:               "the area is zero: all <n> corners lie on one
//                                           line"
//   edges that meet:                       "the outline crosses itself: the edge from corner
//                                           <a> (line <l>) to corner <b> (line <l>) and the
//                                           edge from corner <c> (line <l>) to corner <d>
//                                           (line <l>) meet at (<y>, <z>)"
// With several rings, a ring of too few corners or of zero area is named with the line of
// its first corner: "ring <r> has only <n> corners; a ring needs at least 3", "the area of
// ring <r> is zero: all <n> corners lie on one line"; edges of one ring that meet give
// "ring <r> crosses itself: ...", edges of two rings "ring <r> and ring <s> meet: ...", the
// rest as above. Corners and rings are numbered from 1 in the order of the text. Rings that
// pass all checks are simple and apart, so the area of each is not zero.
std::vector<LineNumber> checkOutline(CornerInput &input);

// The two halves of checkOutline: everything up to the crossing, which leaves rings of at
// least three corners not all on one line (and input.ringStarts set, one ring when it was
// empty), and the crossing sweep.
std::vector<LineNumber> prepareOutline(CornerInput &input);
void rejectCrossing(const CornerInput &input);
// The error of rejectCrossing for this crossing of the input's rings.
[[noreturn]] void rejectCrossingAt(const CornerInput &input, const Crossing &crossing);

// The rings of a prepared input.
inline Rings ringsOf(const CornerInput &input)
{
    return Rings(input.corners, input.ringStarts);
}
