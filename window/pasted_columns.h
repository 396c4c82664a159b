// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

// A clipboard text as the coordinate lists take it. A text of which no line holds a tab or a
// semicolon is one column: its lines, as a paste has always taken them. A text of which every
// line holds two fields, separated by one tab or by one semicolon (as a spreadsheet copies a
// two-column range), is two columns: y and z of one corner a line. Fields lose their
// surrounding blanks, and a decimal comma becomes `separator` when that is not a comma itself,
// so that the lists can read it; each field must then be a number.
//
// Anything else is refused with the reason, naming the line (counted from 1): lines with and
// without a second field, a third field, an empty field, a field that is no number.
struct PastedColumns {
    enum class Kind { OneColumn, TwoColumns, Refused };
    Kind kind = Kind::OneColumn;
    std::vector<std::string> first;  // the lines, or the y of each corner
    std::vector<std::string> second; // the z of each corner
    std::string refusal;
};

PastedColumns readPastedColumns(std::string_view text, char separator);
