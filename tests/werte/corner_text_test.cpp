// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/read/corner_text.h"

#include "section/text/section_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace
{

// A text with the corners it must give. The two lists run in parallel: lines[i] is the line that
// corners[i] stands on, counted from 1 and with blank lines, comments and the header included.
struct Readable {
    const char *name;
    std::string text;
    std::vector<Corner> corners;
    std::vector<LineNumber> lines;
};

class ReadableText : public testing::TestWithParam<Readable>
{
};

TEST_P(ReadableText, GivesItsCornersAndTheirLines)
{
    const CornerInput input = readCorners(GetParam().text);
    EXPECT_EQ(input.corners, GetParam().corners);
    EXPECT_EQ(input.lines, GetParam().lines);
}

// The one outline that most rows spell in their own way. One fraction stands in y and the other in
// z, so both columns meet the decimal comma, and 1.5 and 2.25 are exact in binary, so the
// comparison needs no tolerance.
const std::vector<Corner> kTriangle{{0, 0}, {1.5, 0}, {0, 2.25}};

INSTANTIATE_TEST_SUITE_P(
    Table, ReadableText,
    testing::Values(
        Readable{"blanks", "0 0\n1.5 0\n0 2.25\n", kTriangle, {1, 2, 3}},
        Readable{"tabs", "0\t0\n1.5\t0\n0\t2.25\n", kTriangle, {1, 2, 3}},
        Readable{"semicolons_and_commas", "0;0\n1,5;0\n0;2,25\n", kTriangle, {1, 2, 3}},
        Readable{"blanks_around_a_semicolon", "0 ; 0\n1,5 ;0\n0;  2,25\n", kTriangle, {1, 2, 3}},
        Readable{
            "comma_in_one_column_point_in_the_other", "0 0\n1,5 0\n0 2.25\n", kTriangle, {1, 2, 3}},
        Readable{"runs_of_blanks_and_tabs",
                 "  0 \t 0  \n1.5    0\n\t0\t\t2.25\t\n",
                 kTriangle,
                 {1, 2, 3}},
        Readable{"comments_and_empty_lines",
                 "# y z\n\n0 0\n   \n  # half way\n1.5 0\n\n0 2.25",
                 kTriangle,
                 {3, 6, 8}},
        Readable{"windows_line_ends", "0;0\r\n1,5;0\r\n\r\n0;2,25\r\n", kTriangle, {1, 2, 4}},
        Readable{"old_mac_line_ends", "0;0\r1,5;0\r\r0;2,25\r", kTriangle, {1, 2, 4}},
        Readable{"mixed_line_ends", "0 0\r\n\r1.5 0\n\n\r\n0 2.25", kTriangle, {1, 3, 6}},
        Readable{"header_with_blanks", "y z\n0 0\n1.5 0\n0 2.25\n", kTriangle, {2, 3, 4}},
        Readable{
            "header_with_a_semicolon", "y;z\r\n0;0\r\n1,5;0\r\n0;2,25\r\n", kTriangle, {2, 3, 4}},
        Readable{"quoted_header_and_fields",
                 "\"y\";\"z\"\n\"0\";\"0\"\n\"1,5\";0\n0;\"2,25\"\n",
                 kTriangle,
                 {2, 3, 4}},
        Readable{"trailing_separator", "0;0;\n1,5;0;\n0 2.25 ;  \n", kTriangle, {1, 2, 3}},
        Readable{"byte_order_mark",
                 "\xEF\xBB\xBF"
                 "0;0\n1,5;0\n0;2,25\n",
                 kTriangle,
                 {1, 2, 3}},
        Readable{"exponents_and_signs", "-1e3 +2.5E-1\n.5 5.\n", {{-1000, 0.25}, {0.5, 5}}, {1, 2}},
        Readable{"nothing", "", {}, {}}, Readable{"only_comments", "# nothing here\n\n", {}, {}}),
    [](const testing::TestParamInfo<Readable> &info) { return info.param.name; });

// A text that must be refused, with the message and the place. Line and column count from 1;
// column 0 stands for an error of the line as a whole, such as one that is too long or has a
// single number.
struct Unreadable {
    const char *name;
    std::string text;
    std::string reason;
    LineNumber line;
    std::size_t column;
};

class UnreadableText : public testing::TestWithParam<Unreadable>
{
};

TEST_P(UnreadableText, SaysWhereAndWhy)
{
    const Unreadable &u = GetParam();
    try {
        readCorners(u.text);
        FAIL() << "no error for " << u.text;
    } catch (const SectionError &error) {
        // This compares contents, since the reason is a std::string. With a literal on the right
        // it would compare two pointers, which is why tests further down use EXPECT_STREQ.
        EXPECT_EQ(error.what(), u.reason);
        EXPECT_EQ(error.line(), u.line);
        EXPECT_EQ(error.column(), u.column);
    }
}

// The column is where the field at fault begins. In "1;2;;" one trailing separator is allowed, so
// the missing number would start at the second one, column 5. For a quoted field the column is
// that of the opening quote, though the message shows the text without quotes. The row with
// control bytes passes its length of 13, because a string built from the bare literal would end at
// the zero byte. "long_line" has 3 + 4095 = 4098 bytes, two above the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableText,
    testing::Values(
        Unreadable{"letter", "0 0\n1 x\n", "'x' is not a number", 2, 3},
        Unreadable{"two_decimal_signs", "0 0\n\n1,5.5 2\n", "'1,5.5' is not a number", 3, 1},
        Unreadable{"second_column", "0 0\n1 2,5e\n", "'2,5e' is not a number", 2, 3},
        Unreadable{"words_for_numbers", "inf 0\n", "'inf' is not a number", 1, 1},
        Unreadable{"comma_between_the_numbers", "1,2,3\n", "'1,2,3' is not a number", 1, 1},
        Unreadable{"after_leading_blanks", "   0   zwei\n", "'zwei' is not a number", 1, 8},
        Unreadable{"beyond_the_double_range", "1e999 0\n", "'1e999' is out of range", 1, 1},
        Unreadable{"negative_beyond_the_range", "0;-2e400\n", "'-2e400' is out of range", 1, 3},
        Unreadable{"empty_field", "1;;2\n", "a number is missing", 1, 3},
        Unreadable{"two_trailing_semicolons", "1;2;;\n", "a number is missing", 1, 5},
        Unreadable{"point_alone", "0 0\n. 1\n", "'.' is not a number", 2, 1},
        Unreadable{"minus_point", "0 -.\n", "'-.' is not a number", 1, 3},
        Unreadable{"point_and_exponent", ".e5 1\n", "'.e5' is not a number", 1, 1},
        Unreadable{"quoted_point", "\"1\";\".\"\n", "'.' is not a number", 1, 5},
        Unreadable{"header_after_the_first_line", "0 0\ny z\n", "'y' is not a number", 2, 1},
        Unreadable{"header_of_one_word", "Profil\n", "'Profil' is not a number", 1, 1},
        Unreadable{"unclosed_quote", "\"1;2\n", "'\"1' is not a number", 1, 1},
        Unreadable{"control_bytes_escaped", std::string("0 0\n1 \x1b[2J\0x\n", 13),
                   "'\\x1b[2J\\x00x' is not a number", 2, 3},
        Unreadable{"broken_utf8_escaped", "1 \xC3(\xE2\x82\n", "'\\xc3(\\xe2\\x82' is not a number",
                   1, 3},
        Unreadable{"long_field_cut", "1 " + std::string(200, 'x') + "\n",
                   "'" + std::string(40, 'x') + "\u2026' is not a number", 1, 3},
        Unreadable{"long_line", "0 0\n1 2" + std::string(4095, ' ') + "\n",
                   "the line is longer than 4096 bytes", 2, 0},
        Unreadable{"long_line_wins_over_its_field", "1 " + std::string(5000, 'x') + "\n",
                   "the line is longer than 4096 bytes", 1, 0},
        Unreadable{"long_comment", "#" + std::string(4096, '-') + "\r",
                   "the line is longer than 4096 bytes", 1, 0},
        Unreadable{"leading_semicolon", ";1;2\n", "a number is missing", 1, 1},
        Unreadable{"one_number", "0 0\n5\n", "only one number; a corner needs y and z", 2, 0},
        Unreadable{"three_numbers", "1 2 3\n",
                   "'3' is one number too many; a corner has only y and z", 1, 5},
        Unreadable{"four_numbers", "1;2;3;4\n",
                   "'3' is one number too many; a corner has only y and z", 1, 5},
        Unreadable{"comment_after_a_corner", "1 2 # top\n",
                   "'#' is one number too many; a corner has only y and z", 1, 5}),
    [](const testing::TestParamInfo<Unreadable> &info) { return info.param.name; });

// The starts are indices into the corners read, not line numbers: {0, 3} means that the second
// ring begins with the fourth corner.
struct RingText {
    const char *name;
    std::string text;
    std::vector<std::size_t> starts;
};

class RingsOfAText : public testing::TestWithParam<RingText>
{
};

TEST_P(RingsOfAText, EmptyLinesEndRings)
{
    EXPECT_EQ(readCorners(GetParam().text).ringStarts, GetParam().starts);
}

// A run of empty lines ends a ring once, and a line of blanks or tabs counts as empty. A new ring
// starts with the next corner and not with the empty line, so empty lines at either end of the
// text add no start. A comment line neither ends a ring nor begins one.
INSTANTIATE_TEST_SUITE_P(
    Table, RingsOfAText,
    testing::Values(RingText{"one_ring", "0 0\n1 0\n0 1\n", {0}},
                    RingText{"two_rings", "0 0\n1 0\n0 1\n\n5 5\n6 5\n5 6\n", {0, 3}},
                    RingText{"a_run_of_blank_lines", "0 0\n1 0\n \n\t\r\n\n5 5\n6 5\n", {0, 2}},
                    RingText{"comments_end_no_ring", "0 0\n# hole\n1 0\n", {0}},
                    RingText{"comment_after_the_empty_line", "0 0\n\n# hole\n1 0\n", {0, 1}},
                    RingText{"empty_lines_at_both_ends", "\n\n0 0\n1 0\n\n\n", {0}},
                    RingText{"cr_line_ends", "0 0\r\r1 0\r\r\r2 0\r", {0, 1, 2}},
                    RingText{"nothing", "\n\n", {}}),
    [](const testing::TestParamInfo<RingText> &info) { return info.param.name; });

TEST(CornerText, LineOfFullLengthIsRead)
{
    // The three bytes of "1 2" and the blanks make exactly kLongestLine bytes. The line end is not
    // part of the length, or the first of the two lines would be refused for its CR LF.
    const std::string line = "1 2" + std::string(kLongestLine - 3, ' ');
    EXPECT_EQ(readCorners(line + "\r\n" + line).corners, (std::vector<Corner>{{1, 2}, {1, 2}}));
}

TEST(CornerText, CountsNumbersBelowTheSmallestDouble)
{
    // Three fields have nonzero digits and yet become zero as doubles: 1e-400, -2,5e-999 and
    // 1e-330. They are read as zeros and counted, not refused as numbers beyond the upper end of
    // the range are.
    const CornerInput input = readCorners("0 0\n1e-400 0,5\n-2,5e-999 1e-330\n4.9e-324 0e7\n");
    EXPECT_EQ(input.corners, (std::vector<Corner>{{0, 0}, {0, 0.5}, {-0.0, 0}, {4.9e-324, 0}}));
    EXPECT_EQ(input.underflows, 3u); // 0e7 is a zero, the smallest subnormal is no underflow
    EXPECT_EQ(input.firstUnderflow.line, 2u);
    EXPECT_EQ(input.firstUnderflow.column, 1u);
    EXPECT_EQ(input.firstUnderflow.field, "'1e-400'");
    EXPECT_EQ(readCorners("0 0\n1 0\n").underflows, 0u);
}

TEST(CornerText, ReadsTheCorrectlyRoundedDouble)
{
    // The shared conversion reads the decimal exactly once; 0,1 is the double nearest to it.
    const CornerInput input = readCorners("0,1 0.30000000000000004\n");
    // An assertion and not an expectation, because the lines below index the first corner and must
    // not run on an empty list.
    ASSERT_EQ(input.corners.size(), 1u);
    EXPECT_EQ(input.corners[0].y, 0.1);
    // In doubles 0.1 + 0.2 is not the double nearest to 0.3 but the one that prints as
    // 0.30000000000000004. A conversion that is off by the last bit fails here.
    EXPECT_EQ(input.corners[0].z, 0.1 + 0.2);
}

} // namespace

// A text of more than a megabyte is read in pieces side by side: the corners and their
// lines must come out as from one reader, and the first error in the text must win.
class LargeText : public testing::Test
{
protected:
    // Corner k is (k, k / 4), on line 1 + k + k / 1000, since every thousandth corner has a
    // comment line before it.
    static std::string text(int corners)
    {
        std::string text;
        for (int k = 0; k < corners; ++k) {
            // The comment comes before corners 0, 1000, 2000 and so on, so the text itself starts
            // with a comment line and line numbers differ from corner numbers by a growing amount.
            if (k % 1000 == 0)
                text += "# block " + std::to_string(k / 1000) + "\n";
            // The quarters are written as decimals with a comma: corner 7 becomes "7;1,75", as 7 /
            // 4 is 1 and 7 % 4 * 25 is 75. Corner 8 becomes "8;2,0".
            text += std::to_string(k) + ";" + std::to_string(k / 4) + "," +
                    std::to_string(k % 4 * 25) + "\n";
        }
        return text;
    }
    static LineNumber lineOf(int k) { return LineNumber(1 + k + k / 1000 + 1); }
    // Puts the fault in place of the first number of corner k and leaves all line ends alone, so
    // lineOf still holds. Corner k must be in the text and not have been replaced before, as it is
    // found by its number.
    static std::string withFault(std::string text, int k, const std::string &fault)
    {
        // Built step by step: GCC 12 at -O3 warns falsely (-Wrestrict) about "\n" + string.
        std::string corner = "\n";
        corner += std::to_string(k);
        corner += ';';
        // The line end in front belongs to the search: without it "5;" would also be found inside
        // "15;". The replacement starts one byte later and so keeps that line end.
        const auto at = text.find(corner);
        return text.replace(at + 1, corner.size() - 1, fault + ";");
    }
};

TEST_F(LargeText, ReadsLikeOneReader)
{
    constexpr int kCorners = 150'000;
    const std::string all = text(kCorners);
    // Guards the test itself: a shorter text might be read in one piece and would then show
    // nothing about joining the pieces.
    ASSERT_GT(all.size(), 2u << 20);
    const CornerInput input = readCorners(all);
    ASSERT_EQ(input.corners.size(), std::size_t{kCorners});
    for (int k = 0; k < kCorners; ++k) {
        // Quarters are exact in binary, so the expected value is the very double that the text
        // names. The checks are assertions so that one shift does not report every later corner.
        ASSERT_EQ(input.corners[k], (Corner{double(k), k / 4 + (k % 4) * 0.25})) << k;
        ASSERT_EQ(input.lines[k], lineOf(k)) << k;
    }
}

// The rings of a large text come out the same from its pieces and from a stream's blocks,
// empty lines at a piece's end and start included.
TEST_F(LargeText, RingsAcrossPiecesAndBlocks)
{
    std::string all;
    std::vector<std::size_t> starts;
    std::size_t corners = 0;
    // Ring n has 1000 + n corners, so the ring ends keep no fixed distance and do not fall into
    // step with the pieces or the blocks.
    for (int ring = 0; corners < 2'200'000; ++ring) {
        starts.push_back(corners);
        for (int k = 0; k < 1000 + ring; ++k, ++corners)
            all += std::to_string(k) + " " + std::to_string(ring) + "\n";
        // Rings with an even number end with one empty line, those with an odd number with two, of
        // different line ends. Both must count as one ring end, also where a cut falls between the
        // two.
        all += ring % 2 == 0 ? "\n" : "\r\n\n";
    }
    // More than two blocks make sure that the stream crosses a block's end more than once.
    ASSERT_GT(all.size(), 2 * kReadBlock);
    EXPECT_EQ(readCorners(all).ringStarts, starts);
    std::istringstream stream(all);
    EXPECT_EQ(readCorners(stream).ringStarts, starts);
}

TEST_F(LargeText, FirstErrorInTheTextWins)
{
    constexpr int kCorners = 150'000;
    const std::string faulty = withFault(withFault(text(kCorners), 140'000, "x"), 90'001, "y");
    try {
        readCorners(faulty);
        FAIL() << "accepted";
    } catch (const SectionError &error) {
        EXPECT_STREQ(error.what(), "'y' is not a number");
        EXPECT_EQ(error.line(), lineOf(90'001));
        EXPECT_EQ(error.column(), 1u);
    }
}

namespace
{

// A stream of one text repeated without end, or followed by a tail once `count` copies are
// served; it counts what it served.
class RepeatingText : public std::streambuf
{
public:
    // A count of 0 means without end, and the tail is then not served. The text must not be empty,
    // as an empty one reads as the end of the stream.
    RepeatingText(std::string text, std::uint64_t count = 0, std::string tail = "")
        : text_(std::move(text)), count_(count), tail_(std::move(tail))
    {
    }
    std::uint64_t served() const { return served_; }

protected:
    // The stream calls this when the bytes at hand are used up. It serves a whole string per call
    // by pointing the get area at the member, so gigabytes can be streamed from one small text.
    int_type underflow() override
    {
        // With a count of 2, the calls that find copies_ at 0 and 1 serve the text, and the one
        // that finds 2 serves the tail and leaves copies_ at 3. From then on the check below gives
        // the end of the stream.
        std::string &next = count_ == 0 || copies_ < count_ ? text_ : tail_;
        if (count_ != 0 && copies_ > count_)
            return traits_type::eof();
        ++copies_;
        // Counts the bytes offered, a whole string at a time, even if the reader takes only some
        // of them.
        served_ += next.size();
        setg(next.data(), next.data(), next.data() + next.size());
        // An empty tail ends the stream at once. The conversion with to_int_type keeps a byte such
        // as 0xFF from being taken for the end.
        return next.empty() ? traits_type::eof() : traits_type::to_int_type(next[0]);
    }

private:
    std::string text_;
    std::uint64_t count_;
    std::string tail_;
    std::uint64_t copies_ = 0;
    std::uint64_t served_ = 0;
};

// A text whose line end straddles the end of the first block that a stream is read in, as
// the blocks of a stream cut lines wherever they fall.
std::string textAcrossTheBlock(const std::string &lineEnd)
{
    const std::string line = "0,5 7" + lineEnd;
    // A comment line of the length that puts the first byte of a line end at kReadBlock - 1.
    const std::size_t comment = (kReadBlock - 1 - 5) % line.size() + line.size();
    // The corner lines start after this comment line, and the line end is five bytes into each of
    // them, hence the remainder of kReadBlock - 1 - 5. Adding one more line length leaves room for
    // the "#" and the line end: with CR LF and a remainder of 0 the comment is 7 bytes, four of
    // them dashes.
    std::string text = "#" + std::string(comment - 1 - lineEnd.size(), '-') + lineEnd;
    // Goes on past the block by two lines, so that corners follow the cut and a mistake there
    // shows in their numbers.
    while (text.size() < kReadBlock + 2 * line.size())
        text += line;
    // Checks the arithmetic above. For CR LF the CR is the last byte of the first block and the LF
    // the first byte of the second, where a careless reader would see two line ends.
    EXPECT_EQ(text.substr(kReadBlock - 1, lineEnd.size()), lineEnd);
    return text;
}

class StreamOfLineEnds : public testing::TestWithParam<std::string>
{
};

TEST_P(StreamOfLineEnds, ReadsLikeTheWholeText)
{
    const std::string text = textAcrossTheBlock(GetParam());
    std::istringstream stream(text);
    const CornerInput streamed = readCorners(stream);
    const CornerInput whole = readCorners(text);
    // A corner line has at most 7 bytes, so a text longer than a block gives more than one corner
    // for every 8 bytes. This keeps the comparisons below from passing on two empty readings.
    ASSERT_GT(whole.corners.size(), kReadBlock / 8);
    EXPECT_EQ(streamed.corners, whole.corners);
    EXPECT_EQ(streamed.lines, whole.lines);
    EXPECT_EQ(whole.lines.back(), whole.corners.size() + 1);
    // The size told in advance gives room, not a different reading, even when it is wrong.
    for (const std::uint64_t expected :
         {std::uint64_t{text.size()}, std::uint64_t{10}, std::uint64_t{1} << 40}) {
        // A fresh stream for each size, since the one before has been read to its end. The sizes
        // are the true one, one far too small and 2^40 bytes, far more than the text has.
        std::istringstream again(text);
        const CornerInput told = readCorners(again, {}, expected);
        EXPECT_EQ(told.corners, whole.corners) << expected;
        EXPECT_EQ(told.lines, whole.lines) << expected;
        EXPECT_EQ(told.ringStarts, whole.ringStarts) << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLineEnd, StreamOfLineEnds, testing::Values("\n", "\r\n", "\r"),
                         [](const testing::TestParamInfo<std::string> &info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the line ends cannot name themselves.
                             return info.param == "\n" ? "lf" : info.param == "\r" ? "cr" : "crlf";
                         });

TEST(StreamOfCorners, EndlessZerosStopAtTheFirstLine)
{
    // Zero bytes hold no line end, so the first line never finishes. A reader that waited for its
    // end before checking the length would collect bytes without limit.
    RepeatingText zeros(std::string(4096, '\0'));
    std::istream stream(&zeros);
    try {
        readCorners(stream);
        FAIL() << "accepted";
    } catch (const SectionError &error) {
        EXPECT_STREQ(error.what(), "the line is longer than 4096 bytes");
        EXPECT_EQ(error.line(), 1u);
    }
    // The refusal must come early: at most two blocks may have been drawn from the stream.
    EXPECT_LE(zeros.served(), 2 * kReadBlock);
}

TEST(StreamOfCorners, CountsLinesBeyondTheLargestInt)
{
    // 2^31 + 2 empty lines, past the largest int, then a field that is no number.
    constexpr std::uint64_t kCopies = (std::uint64_t{1} << 31) / (1 << 20);
    RepeatingText empty(std::string(1 << 20, '\n'), kCopies, "\n\n0 x\n");
    std::istream stream(&empty);
    try {
        readCorners(stream);
        FAIL() << "accepted";
    } catch (const SectionError &error) {
        EXPECT_STREQ(error.what(), "'x' is not a number");
        EXPECT_EQ(error.line(), (std::uint64_t{1} << 31) + 3);
    }
}

TEST(StreamOfCorners, ByteOrderMarkAndHeaderAtTheStart)
{
    std::istringstream stream("\xEF\xBB\xBF\"y\";\"z\"\r\n0;0\r\n1;0\r\n");
    const CornerInput input = readCorners(stream);
    EXPECT_EQ(input.corners, (std::vector<Corner>{{0, 0}, {1, 0}}));
    EXPECT_EQ(input.lines, (std::vector<LineNumber>{2, 3}));
}

} // namespace
