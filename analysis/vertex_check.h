// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/corner_columns.h"

#include <cstdint>

// The window's state that the check writes. All zero when the window is created.
struct CheckState {
    std::uint16_t Anz = 0; // index of the last corner
    double MS = 0;         // section units per drawing unit
    double zmax = 0;       // running maxima of the rounded coordinates; never decrease
    double ymax = 0;
};

// The vertex check over the y and z lists of `corners` (each ending with its entry line).
// Anz := the smaller item count minus 2, wrapped to 16 bits (a list of fewer than two items
// gives 65534 or 65535; counts beyond 65537 wrap as well). Anz is stored before any item is
// read. Corners 0..Anz are read in order, y then z, every one of them up to Anz = 65535; each
// value is rounded half to even, kept in full (no 16-bit limit: 40000 counts as 40000), and
// raises ymax/zmax when larger. An infinite coordinate (an exponent beyond the double range)
// thus makes a maximum and MS infinite. MS := max(ymax, zmax) / 400.
// Errors (EConvertError, EListBoxIndexError) end the check at once; Anz and any rise of the
// maxima stay in `state`, MS changes only when every corner was read.
void KPruefung(CornerColumns &corners, CheckState &state);

// A coordinate as the check counts it: rounded half to even, kept in full. NaN reads as 0
// so that it can never raise a maximum.
double roundedCoordinate(double value);
