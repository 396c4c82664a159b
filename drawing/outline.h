// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/corner_columns.h"
#include "classlib/canvas.h"

#include <cstdint>

// Draws the closed outline through corners 0..Anz in blue; the pen stays blue afterwards, the
// brush is not touched. Corner i is item i of the y and the z list of `corners` (the value
// parseFiniteReal gives the item's text) and placed by the corner rule of scaling.h at the scale
// MS.
//
// The pen is set first. Anz = 0 (a single corner) then raises ERangeError before any item is read
// or any line drawn. Otherwise every edge i -> i + 1 for i = 0 .. Anz - 1 is drawn in order as its
// own line, its four items read in the order y(i), z(i), y(i + 1), z(i + 1); the closing
// edge from corner 0 to corner Anz comes last (drawn also when it has zero length).
// An edge with an end that has no position (MS = 0, an infinite or NaN coordinate) is left out;
// ends off the area, negative or far off, keep their true place and the canvas clips the line.
// An item that is not a number raises EConvertError, a missing item EListBoxIndexError, at the
// read that meets it; the edges drawn before it stay.
void ZeichneUmriss(TCanvas &canvas, CornerColumns &corners, std::uint16_t Anz, double MS);
