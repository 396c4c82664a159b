// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The file of a section: the format that n-eck-werte reads. UTF-8, one corner per line, y and
// z separated by a tab, lines starting with '#' are comments. The window writes the item texts
// exactly as they stand in its lists, so that a file it writes reads back as the same lists,
// byte for byte:
//
//     # n-Eck 0.1.0, 2026-12-22 18:30
//     # y: 6 Werte, z: 5 Werte
//     0<TAB>0
//     100<TAB>0
//     ...
//     0<TAB>            <- the z list is one shorter: its column stays empty
//
// The count comment tells where each list ends, so that a list with an empty last item and a
// shorter list read back as they were written; in a file with it, a line with a tab is split
// at its first tab, as the window wrote it. Files without it (written by hand, or by a
// spreadsheet) are read with n-eck-werte's own rules (section/read/corner_fields.h): fields between
// tabs, blanks or one ';', each item its field's text without the double quotes around it,
// one ';' at a line's end, a first line of two words that name the columns ("y;z") skipped.
// A line that n-eck-werte refuses still gives a row, its first field and the rest of the
// line, for the user to mend. Blank lines are skipped (where n-eck-werte ends a ring at them,
// the window, which has one outline, reads on); trailing empty cells of a column end that
// column.

// The texts of both lists without their entry lines.
struct SectionLists {
    std::vector<std::string> y;
    std::vector<std::string> z;
    bool operator==(const SectionLists &) const = default;
};

// A row the format cannot hold, counted from 1 as the lists show it.
struct UnsavableRow {
    enum Reason {
        LineBreakOrTab, // a tab, a line feed or a carriage return in an item
        ReadsAsComment  // the line would start with '#' and read back as a comment
    };
    int row = 0;
    Reason reason = LineBreakOrTab;
};

// The first row of `lists` that cannot be written, if any.
std::optional<UnsavableRow> FindUnsavableRow(const SectionLists &lists);

// The file's text: `heading` (the program and the date, without "# ") as the first comment,
// the count comment, and one line per row. Rows must have passed FindUnsavableRow.
std::string SectionFileText(const SectionLists &lists, std::string_view heading);

// The lists of a file's text. Never fails: every line that is not a comment, blank or the
// column names gives a row, and a text that is no number stays the text it is. A UTF-8 byte
// order mark is dropped; lines end in LF, CR LF or CR alone.
SectionLists ReadSectionFile(std::string_view text);

// The text of the first comment line that starts with `prefix` (after "# "), without the
// prefix: the recovery file keeps the name of its section's file this way.
std::optional<std::string> CommentAfter(std::string_view text, std::string_view prefix);

// The two counts of the first count comment of a file's text ("# y: 6 Werte, z: 5 Werte"), if
// it has one: the recovery file tells by them whether it holds every row it was written with.
std::optional<std::pair<std::size_t, std::size_t>> CountsOfText(std::string_view text);
