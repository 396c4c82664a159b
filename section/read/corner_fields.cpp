// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/read/corner_fields.h"

// Sorts a line into blank, comment, column names, corner or none of these, and cuts a text into
// lines. Both give views into the caller's characters, not copies, so the text must outlive them.
CornerLine readCornerLine(std::string_view line, bool first)
{
    const char *const end = line.data() + line.size();
    const char *const start = pastBlanks(line.data(), end);
    if (start == end)
        return {};
    if (*start == '#')
        return {CornerLine::Comment, {}, {}};
    CornerField fields[3];
    const char *p = start;
    const int count = readCornerFields(p, end, fields);
    // The length check is for "1;;2", which counts two fields, the second empty.
    if (count == 2 && fields[1].length > 0) {
        if (first && namesColumns(fields[0].text(), fields[1].text()))
            return {CornerLine::ColumnNames, {}, {}};
        return {CornerLine::Corner, fields[0].text(), fields[1].text()};
    }
    // Counting moved p, so the line is taken again from its first field: "1;2;3" gives y "1" and z
    // "2;3".
    p = start;
    const CornerField y = nextCornerField(p, end);
    separatorEndsLine(p, end);
    const char *rest = end;
    while (rest > p && isFieldBlank(rest[-1]))
        --rest;
    return {CornerLine::NoCorner, y.text(), {p, static_cast<std::size_t>(rest - p)}};
}

CornerLines::CornerLines(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    p_ = text.data();
    end_ = text.data() + text.size();
}

std::optional<std::string_view> CornerLines::next()
{
    if (p_ == end_)
        return std::nullopt;
    const char *lineEnd = p_;
    while (lineEnd < end_ && !isLineEnd(*lineEnd))
        ++lineEnd;
    const std::string_view line(p_, static_cast<std::size_t>(lineEnd - p_));
    // CR LF is passed as one end, so number_ rises once for it.
    p_ = pastLineEnd(lineEnd, end_);
    ++number_;
    return line;
}
