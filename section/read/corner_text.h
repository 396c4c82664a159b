// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/corner.h"
#include "section/text/section_error.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The first field that was read as 0 although it is not zero ("1e-400", below the smallest
// double), as --check names it.
struct Underflow {
    LineNumber line = 0;
    std::size_t column = 0;
    std::string field; // quoted as a message quotes it
};

// A comment line that says what fills a ring ("# material ..." or "# hole"): its line, the
// text after the '#', and the ring it comes before, counted from 0 (the first ring that
// starts after it; the number of rings when none does).
struct RingComment {
    LineNumber line = 0;
    std::string text;
    std::size_t ring = 0;
};

// The corners of a text, in the order of its lines, each with the line it stands on, and
// where each ring starts (as rings.h has them). An empty list of starts is one ring.
struct CornerInput {
    std::vector<Corner> corners;
    std::vector<LineNumber> lines;         // counted from 1, one for each corner
    std::vector<std::size_t> ringStarts;   // 0, then the first corner after each empty line
    std::uint64_t underflows = 0;          // fields read as 0 for being below the smallest double
    Underflow firstUnderflow;              // the first of them, when there is one
    std::vector<RingComment> ringComments; // in the order of the text
};

// A stream is read in blocks of this size.
inline constexpr std::size_t kReadBlock = std::size_t{8} << 20;

// A line may be this long, its line end not counted; a longer one is an error.
inline constexpr std::size_t kLongestLine = 4096;

// At most this many corners are read, so that an endless stream of them ends with an error
// rather than with all the memory of the machine.
inline constexpr std::size_t kMostCorners = std::size_t{1} << 24;

// Reads one corner per line: y, then z, separated by a tab, a semicolon or blanks, either
// with a decimal comma or a decimal point. A field may stand in double quotes, a line may end
// in one separator, and a first line whose two fields are both no numbers ("y;z") names the
// columns and is skipped, as spreadsheets write them. Lines end in LF, CR LF or CR alone.
// Lines whose first non-blank character is '#' are skipped; empty or blank lines end a ring,
// so that the corners after them start the next one (a run of them ends one ring, and they
// end none at the start and the end of the text). Comments whose first word is "material",
// and "# hole" alone, are kept in `ringComments` for ring_fill.h to read. A UTF-8 byte order mark
// is ignored. A number needs a digit before its exponent ("." and
// ".e5" are none); a number below the smallest double is read as 0 and counted in
// `underflows`. The lines and fields are read by section/read/corner_fields.h, which the window's
// Öffnen reads files with too.
//
// Throws SectionError at the first line that is not a corner, with its line and, where one
// field is at fault, the column of that field (its first byte, counted from 1). Fields are
// quoted as quotedText() does:
//   "'<field>' is not a number"
//   "'<field>' is out of range"                     (beyond the largest double)
//   "a number is missing"                           (an empty field between separators)
//   "only one number; a corner needs y and z"
//   "'<field>' is one number too many; a corner has only y and z"
//   "the line is longer than 4096 bytes"            (before any other reason on that line)
//   "more than 16777216 corners"                    (on the line of the first one too many)
CornerInput readCorners(std::string_view text);

// The same from a stream, read in blocks of a few megabytes: the memory used is that of the
// corners and one block, whatever the stream holds. Throws ReadFailure when the stream fails.
// `start`, at most kLongestLine bytes, is what was read of the stream before (to tell a
// drawing from corner text, say), and is read first. `expectedBytes`, the stream's size where
// it is known (0 where not), lets the corners have their room at once.
CornerInput readCorners(std::istream &in, std::string_view start = {},
                        std::uint64_t expectedBytes = 0);
