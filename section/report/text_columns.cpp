// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/text_columns.h"

#include "section/text/value_text.h"

#include <algorithm>

// Lines up symbols and numbers for plain-text reports. alignedRows needs two passes: the first
// finds the widest symbol and collects the number texts, the second writes the rows, because a
// NumberColumn must have measured all its texts before it can pad one. Symbols are measured in
// terminal columns, numbers in bytes.
std::size_t columnsOf(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

std::string padded(const std::string &text, std::size_t width)
{
    // The min keeps the unsigned difference from wrapping: text wider than width comes back
    // unpadded.
    return text + std::string(width - std::min(width, columnsOf(text)), ' ');
}

NumberColumn::NumberColumn(std::vector<std::string> texts, char separator)
    : texts_(std::move(texts)), separator_(separator)
{
    for (const auto &text : texts_) {
        integerWidth_ = std::max(integerWidth_, integerPart(text));
        restWidth_ = std::max(restWidth_, text.size() - integerPart(text));
    }
}

std::string NumberColumn::cell(std::size_t i) const
{
    const std::string &text = texts_[i];
    const std::size_t integer = integerPart(text);
    // Beside "12.5", the text "3" gets one blank before it and two after.
    return std::string(integerWidth_ - integer, ' ') + text +
           std::string(restWidth_ - (text.size() - integer), ' ');
}

std::size_t NumberColumn::integerPart(const std::string &text) const
{
    // Whichever comes first ends the integer part: with '.' as separator, "12.5" gives 2 and
    // "3e+20" gives 1.
    const std::size_t end = text.find_first_of(std::string{separator_, 'e'});
    return end == std::string::npos ? text.size() : end;
}

std::string alignedRows(const std::vector<TextRow> &rows, char separator, const std::string &indent)
{
    std::size_t width = 0;
    std::vector<std::string> numbers;
    for (const TextRow &row : rows) {
        width = std::max(width, columnsOf(row.symbol));
        numbers.push_back(readableText(row.value, separator));
    }
    const NumberColumn column(numbers, separator);
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += indent + padded(rows[i].symbol, width) + " = " + column.cell(i) + "  " +
                rows[i].meaning + '\n';
    return text;
}
