// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The columns of the text reports: symbols padded to one width on a terminal, and numbers
// right-aligned on their decimal separator.

// Width on a terminal: UTF-8 continuation bytes take no column.
std::size_t columnsOf(std::string_view text);

// `text` with blanks after it up to `width` columns.
std::string padded(const std::string &text, std::size_t width);

// "symbol = value  meaning" lines after `indent`: the symbols padded to one width, the values
// (as readableText writes them) right-aligned on their decimal separator.
struct TextRow {
    std::string symbol;
    double value;
    std::string meaning;
};
std::string alignedRows(const std::vector<TextRow> &rows, char separator,
                        const std::string &indent = "");

// Numbers right-aligned on their decimal separator (or where it would stand, before an
// exponent or at the end), then padded to one width.
class NumberColumn
{
public:
    NumberColumn(std::vector<std::string> texts, char separator);
    std::string cell(std::size_t i) const;

private:
    std::size_t integerPart(const std::string &text) const;

    std::vector<std::string> texts_;
    char separator_;
    std::size_t integerWidth_ = 0;
    std::size_t restWidth_ = 0;
};
