// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/pasted_columns.h"

#include "analysis/real_text.h"
#include "base/exceptions.h"
#include "classlib/list_items.h"

#include <algorithm>

namespace
{

// Splits a pasted text into one or two columns of number texts, or refuses it with a message. A
// text without a tab or semicolon passes through as its lines, unchecked. Otherwise each line is
// split, trimmed, given the wanted decimal separator and test-parsed, and the first line that
// fails ends the reading.
std::string trimmed(std::string_view field)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!field.empty() && blank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && blank(field.back()))
        field.remove_suffix(1);
    return std::string(field);
}

// Builds a fresh result, so the corners collected before the bad line are dropped with the
// caller's columns. The index counts from 0, the message from 1.
PastedColumns refused(std::size_t line, const std::string &reason)
{
    PastedColumns columns;
    columns.kind = PastedColumns::Kind::Refused;
    columns.refusal = "Einfügen abgelehnt: Zeile " + std::to_string(line + 1) + " " + reason + ".";
    return columns;
}

} // namespace

PastedColumns readPastedColumns(std::string_view text, char separator)
{
    std::vector<std::string> lines = TListItems::Lines(text);
    const auto twoFields = [](const std::string &line) {
        return line.find_first_of("\t;") != std::string::npos;
    };
    PastedColumns columns;
    // One line with a separator is enough to make the whole text count as two columns; a line
    // without one is then refused below.
    if (std::none_of(lines.begin(), lines.end(), twoFields)) {
        columns.first = std::move(lines);
        return columns;
    }
    columns.kind = PastedColumns::Kind::TwoColumns;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        // A tab is the spreadsheet's own separator; a semicolon only where there is none.
        const char between = line.find('\t') != std::string::npos ? '\t' : ';';
        const std::size_t split = line.find(between);
        if (split == std::string::npos)
            return refused(i, "hat nur einen Wert, die Zeilen davor oder danach zwei");
        if (line.find(between, split + 1) != std::string::npos)
            return refused(i, "hat mehr als zwei Werte");
        std::string fields[2] = {trimmed(std::string_view(line).substr(0, split)),
                                 trimmed(std::string_view(line).substr(split + 1))};
        for (std::string &field : fields) {
            if (field.empty())
                return refused(i, "hat einen leeren Wert");
            // With '.' as separator, "1,5" becomes "1.5"; this has to come before the parsing,
            // which expects that separator.
            if (separator != ',')
                std::replace(field.begin(), field.end(), ',', separator);
            try {
                // Called just for its exception: the columns keep the text, not the parsed number.
                parseReal(field, separator);
            } catch (const EConvertError &) {
                return refused(i, "hat einen Wert, der keine Zahl ist: „" + field + "“");
            }
        }
        columns.first.push_back(std::move(fields[0]));
        columns.second.push_back(std::move(fields[1]));
    }
    return columns;
}
