// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/corner_text.h"

// Makes the corners of a text into an outline that bounds a section, or says why they do not.
// In this order, each failure a WerteError with the line it concerns where there is one:
//   two consecutive corners at one point:  "corner <k> is the same point as corner <k-1>
//                                           (line <l>)", on the line of corner k
//   a last corner that repeats the first:  dropped, its line returned (0 when none was)
//   fewer than three corners:              "no corners; ...", "only 1 corner; ...",
//                                           "only <n> corners; a section needs at least 3"
//   all corners on one line:               "the area is zero: all <n> corners lie on one
//                                           line"
//   edges that meet:                       "the outline crosses itself: the edge from corner
//                                           <a> (line <l>) to corner <b> (line <l>) and the
//                                           edge from corner <c> (line <l>) to corner <d>
//                                           (line <l>) meet at (<y>, <z>)"
// Corners are numbered from 1 in the order of the text. An outline that passes all checks is
// simple, so its area is not zero.
LineNumber checkOutline(CornerInput &input);

// The two halves of checkOutline: everything up to the crossing, which leaves an outline of
// at least three corners not all on one line, and the crossing sweep.
LineNumber prepareOutline(CornerInput &input);
void rejectCrossing(const CornerInput &input);
