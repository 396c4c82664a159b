// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/corner.h"
#include "werte/corner_lines.h"

#include <string_view>
#include <vector>

// The corners of a text, in the order of its lines, each with the line it stands on.
struct CornerInput {
    std::vector<Corner> corners;
    CornerLines lines; // counted from 1, one for each corner
};

// Reads one corner per line: y, then z, separated by a tab, a semicolon or blanks, either
// with a decimal comma or a decimal point. Lines that are empty or blank and lines whose
// first non-blank character is '#' are skipped; a UTF-8 byte order mark and a carriage
// return before each line end are ignored.
//
// Throws WerteError at the first line that is not a corner, with its line and, where one
// field is at fault, the column of that field (its first byte, counted from 1):
//   "'<field>' is not a number"                     (the field exactly as written)
//   "'<field>' is out of range"                     (beyond the largest double)
//   "a number is missing"                           (an empty field between separators)
//   "only one number; a corner needs y and z"
//   "'<field>' is one number too many; a corner has only y and z"
CornerInput readCorners(std::string_view text);
