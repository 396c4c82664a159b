// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/real_text.h"
#include "base/exceptions.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The lines and fields of corner text, by the rules that corner_text.h states: readCorners
// reads a text with them in one pass, and the window's Öffnen reads a file line by line with
// CornerLines and readCornerLine, so that both take the same fields from every line. The
// pieces readCorners calls for every byte and field are inline.

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline bool isFieldBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

inline constexpr auto kEndsField = [] {
    std::array<bool, 256> ends{};
    for (unsigned char c : {' ', '\t', '\r', ';', '\n'})
        ends[c] = true;
    return ends;
}();

inline bool endsField(char c)
{
    return kEndsField[static_cast<unsigned char>(c)];
}

inline const char *pastBlanks(const char *p, const char *end)
{
    while (p < end && isFieldBlank(*p))
        ++p;
    return p;
}

// Past the line end at `p`: LF, CR LF or CR alone. `p` itself at the end of the text or
// elsewhere.
inline const char *pastLineEnd(const char *p, const char *end)
{
    if (p < end && *p == '\r')
        return p + 1 < end && p[1] == '\n' ? p + 2 : p + 1;
    if (p < end && *p == '\n')
        return p + 1;
    return p;
}

// A field's text without its quotes, and where it starts on its line (its opening quote).
struct CornerField {
    const char *start = nullptr;
    std::size_t length = 0;
    const char *at = nullptr;
    std::string_view text() const { return {start, length}; }
};

// The field at `p`, with `p` moved past it. A field in double quotes ends at its closing
// quote, which must end the field too; anything else, an unclosed quote included, is the run
// of characters up to the next blank, ';' or line end. Empty where a separator or the line's
// end stands at `p`.
inline CornerField nextCornerField(const char *&p, const char *end)
{
    CornerField field;
    field.at = p;
    if (p < end && *p == '"') {
        const char *close = p + 1;
        while (close < end && *close != '"' && !isLineEnd(*close))
            ++close;
        if (close < end && *close == '"' && (close + 1 == end || endsField(close[1]))) {
            field.start = p + 1;
            field.length = static_cast<std::size_t>(close - field.start);
            p = close + 1;
            return field;
        }
    }
    field.start = p;
    while (p < end && !endsField(*p))
        ++p;
    field.length = static_cast<std::size_t>(p - field.start);
    return field;
}

// Steps over what follows a field: blanks, or one ';' with optional blanks around it. Whether
// the line ends there, so that one ';' may end a line.
inline bool separatorEndsLine(const char *&p, const char *end)
{
    p = pastBlanks(p, end);
    if (p < end && *p == ';')
        p = pastBlanks(p + 1, end);
    return p == end || isLineEnd(*p);
}

// The fields of a line from `p`, which stands past its leading blanks and before its end: up
// to three (a third is one too many anyway), or up to the first empty one ("1;;2"), which is
// then the last. Their count; `p` is left after the last one and its separator.
inline int readCornerFields(const char *&p, const char *end, CornerField (&fields)[3])
{
    int count = 0;
    while (true) {
        fields[count] = nextCornerField(p, end);
        if (fields[count++].length == 0 || separatorEndsLine(p, end) || count == 3)
            return count;
    }
}

// The value of a field, or nothing when it is not a number. Either decimal sign is read, so a
// comma is always accepted. parseReal reads "." as 0 and gives 0 below the smallest double:
// both show as a zero whose text says otherwise, the first no number, the second
// `underflow`.
inline std::optional<double> cornerNumber(std::string_view text, bool &underflow)
{
    double value = 0;
    try {
        value = parseReal(text, ',');
    } catch (const EConvertError &) {
        return std::nullopt;
    }
    underflow = false;
    if (value != 0)
        return value;
    bool digit = false;
    for (const char c : text) {
        if (c == 'e' || c == 'E')
            break;
        digit = digit || (c >= '0' && c <= '9');
        underflow = underflow || (c >= '1' && c <= '9');
    }
    if (!digit)
        return std::nullopt;
    return value;
}

// Whether the comment after the '#' names what fills a ring: its first word is "material",
// or it is the word "hole" alone.
inline bool namesRingFill(std::string_view comment)
{
    const std::size_t start = comment.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return false;
    comment.remove_prefix(start);
    comment.remove_suffix(comment.size() - 1 - comment.find_last_not_of(" \t"));
    constexpr std::string_view kMaterial = "material";
    return comment == "hole" ||
           (comment.substr(0, kMaterial.size()) == kMaterial &&
            (comment.size() == kMaterial.size() || isFieldBlank(comment[kMaterial.size()])));
}

// Whether the two fields of a text's first line name its columns ("y;z"): neither is a number.
inline bool namesColumns(std::string_view y, std::string_view z)
{
    bool underflow = false;
    return !cornerNumber(y, underflow) && !cornerNumber(z, underflow);
}

// One line of corner text as the fields rules read it.
struct CornerLine {
    enum Kind {
        Blank,       // nothing but blanks: readCorners ends a ring here
        Comment,     // '#' after blanks
        ColumnNames, // the first line's two fields when both are no numbers
        Corner,      // two fields, y and z, each without its quotes
        NoCorner     // one field, three or more, or an empty one: readCorners refuses it
    };
    Kind kind = Blank;
    // A corner's two fields. Of a line that is no corner, the first field and the rest of the
    // line after that field's separator, so that nothing on it is lost.
    std::string_view y;
    std::string_view z;
};

// What `line`, without its line end, is; `first` for the first line of a text, the only one
// that may name the columns. Nothing here reads a number beyond telling column names apart.
CornerLine readCornerLine(std::string_view line, bool first);

// The lines of a text after its byte order mark, if any, each without its line end.
class CornerLines
{
public:
    explicit CornerLines(std::string_view text);

    // The next line, or nothing past the last one. A text ending in a line end has no empty
    // line after it.
    std::optional<std::string_view> next();

    // The number of the line next() gave last, counted from 1.
    std::size_t number() const { return number_; }

private:
    const char *p_;
    const char *end_;
    std::size_t number_ = 0;
};
