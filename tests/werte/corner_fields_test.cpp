// SPDX-License-Identifier: GPL-3.0-or-later

// The line reader that the window opens files with: what each line is and which texts it
// gives, and, for every line, that readCorners refuses exactly the lines it calls no corner.

#include "section/read/corner_fields.h"

#include "section/read/corner_text.h"
#include "section/text/section_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Kind = CornerLine::Kind;

// One row of the table: a line, whether it opens the text, and what readCornerLine must make of
// it. The fields y and z default to empty, so a row that leaves them out, such as "column_names",
// still demands that both texts come back empty.
struct Line {
    const char *name;
    std::string text;
    bool first;
    Kind kind;
    std::string y = {};
    std::string z = {};
};

// GoogleTest prints a parameter with this operator when it finds one, so a failing row shows up by
// its name and not as a dump of the struct.
std::ostream &operator<<(std::ostream &out, const Line &line)
{
    return out << line.name;
}

// Whether readCorners refuses the line for its fields (a field missing, one or three), not for
// what a field says; on a later line when it is not the first.
bool refusedForItsFields(const std::string &line, bool first)
{
    try {
        readCorners(first ? line : "0 0\n" + line);
        return false;
    } catch (const SectionError &error) {
        const std::string why = error.what();
        // The message starts with the field, so only its end can be compared. The later line "y;z"
        // throws "'y' is not a number" and gives false here: it has its two fields, and the fault
        // lies in what they say.
        return !why.ends_with(" is not a number") && !why.ends_with(" is out of range");
    }
}

class CornerLineOf : public testing::TestWithParam<Line>
{
};

TEST_P(CornerLineOf, KindAndTexts)
{
    const Line &line = GetParam();
    const CornerLine read = readCornerLine(line.text, line.first);
    EXPECT_EQ(read.kind, line.kind);
    EXPECT_EQ(read.y, line.y);
    EXPECT_EQ(read.z, line.z);
    // The comparison binds in both directions: a line called NoCorner must be refused for its
    // fields, and a line of another kind must not be. Two readers of the same format thus cannot
    // drift apart unnoticed.
    EXPECT_EQ(refusedForItsFields(line.text, line.first), line.kind == CornerLine::NoCorner);
}

// In the NoCorner rows z takes the whole rest of the line: "1 2  3 " gives "1" and "2  3", without
// the blank at the end, and "1;;2" gives "1" and ";2". Quotes fall away only where they enclose
// the whole field, so "1"2 keeps both of its own. Column names need two fields that are both no
// numbers: "y;1" on the first line is a corner.
INSTANTIATE_TEST_SUITE_P(
    Table, CornerLineOf,
    testing::Values(
        Line{"semicolon", "1;2", false, Kind::Corner, "1", "2"},
        Line{"quotes_and_a_trailing_separator", "  \"1,5\" ; \"2\" ;  ", false, Kind::Corner, "1,5",
             "2"},
        Line{"blanks_inside_quotes", "\"1 2\"\t3", false, Kind::Corner, "1 2", "3"},
        Line{"quote_that_does_not_end_its_field", "\"1\"2 3", false, Kind::Corner, "\"1\"2", "3"},
        Line{"unclosed_quote", "\"1;2", false, Kind::Corner, "\"1", "2"},
        Line{"words_on_a_later_line", "y;z", false, Kind::Corner, "y", "z"},
        Line{"column_names", "y;z", true, Kind::ColumnNames},
        Line{"quoted_column_names", "\"y [m]\"\t\"z [m]\"", true, Kind::ColumnNames},
        Line{"points_are_no_numbers", ". .", true, Kind::ColumnNames},
        Line{"one_name_and_a_number", "y;1", true, Kind::Corner, "y", "1"},
        Line{"three_names", "y z w", true, Kind::NoCorner, "y", "z w"},
        Line{"empty", "", false, Kind::Blank}, Line{"blanks", " \t ", true, Kind::Blank},
        Line{"comment", "  # Profil", true, Kind::Comment},
        Line{"one_field", "5", false, Kind::NoCorner, "5", ""},
        Line{"one_field_and_a_separator", "5 ; ", false, Kind::NoCorner, "5", ""},
        Line{"three_fields", "1 2  3 ", false, Kind::NoCorner, "1", "2  3"},
        Line{"empty_field", "1;;2", false, Kind::NoCorner, "1", ";2"},
        Line{"two_trailing_separators", "1;2;;", false, Kind::NoCorner, "1", "2;;"},
        Line{"leading_separator", ";1;2", false, Kind::NoCorner, "", "1;2"},
        Line{"comment_after_a_corner", "1 2 # top", false, Kind::NoCorner, "1", "2 # top"}),
    [](const testing::TestParamInfo<Line> &info) { return std::string(info.param.name); });

std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    CornerLines reader(text);
    while (const auto line = reader.next()) {
        lines.emplace_back(*line);
        // The number belongs to the line just given and counts from 1, so it equals the count of
        // lines collected so far.
        EXPECT_EQ(reader.number(), lines.size());
    }
    return lines;
}

TEST(CornerLines, EndInLfCrLfOrCrAfterTheByteOrderMark)
{
    using Lines = std::vector<std::string>;
    // The literal is split after the mark because a hex escape takes in all hex digits that
    // follow, and the letter a is one. After "c" and its LF, the LF and the two CRs each end an
    // empty line, and "d" needs no line end to count.
    EXPECT_EQ(linesOf("\xEF\xBB\xBF"
                      "a\r\nb\rc\n\n\r\rd"),
              (Lines{"a", "b", "c", "", "", "", "d"}));
    // A line end closes its line and opens no new one, so no empty line follows "a ", whose blank
    // is kept.
    EXPECT_EQ(linesOf("a \n"), Lines{"a "});
    EXPECT_EQ(linesOf("\r\n"), Lines{""});
    EXPECT_EQ(linesOf(""), Lines{});
    EXPECT_EQ(linesOf("\xEF\xBB\xBF"), Lines{});
    // A byte order mark after the start is text.
    EXPECT_EQ(linesOf("a\n\xEF\xBB\xBF"), (Lines{"a", "\xEF\xBB\xBF"}));
}

TEST(CornerLines, CountLinesAsReadCornersDoes)
{
    // Line by line: 1 the header, 2 a corner, 3 empty, 4 a corner after the lone CR, 5 and 6
    // empty, 7 the comment, 8 empty, 9 the last corner. Taking CR LF as two ends, or LF CR as one,
    // would shift the numbers.
    const std::string text = "\xEF\xBB\xBF"
                             "y z\r\n0 0\r\n\r1 0\n\n\r\n# 0 1\r\r0 1\r";
    std::vector<LineNumber> corners;
    CornerLines reader(text);
    while (const auto line = reader.next()) {
        if (readCornerLine(*line, reader.number() == 1).kind == CornerLine::Corner)
            corners.push_back(reader.number());
    }
    EXPECT_EQ(corners, readCorners(text).lines);
    EXPECT_EQ(corners, (std::vector<LineNumber>{2, 4, 9}));
}

} // namespace
