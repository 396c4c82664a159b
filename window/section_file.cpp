// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/section_file.h"

#include "section/read/corner_fields.h"

#include <algorithm>
#include <charconv>

namespace
{

// Shared by countComment, which writes the line, and countsOf, which reads it back, so the two
// cannot drift apart here. The words after each number are spelled out in both and must be changed
// together.
constexpr std::string_view kCountPrefix = "y: ";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool holdsBreakOrTab(std::string_view text)
{
    return text.find_first_of("\t\n\r") != std::string_view::npos;
}

// What n-eck-werte takes for a comment: '#' after blanks.
bool isComment(std::string_view line)
{
    const auto first = std::find_if_not(line.begin(), line.end(), isBlank);
    return first != line.end() && *first == '#';
}

// Rows run to the longer list's length, so the shorter one yields an empty view past its end. The
// view points into `column` and holds only while that list is unchanged.
std::string_view cell(const std::vector<std::string> &column, std::size_t row)
{
    return row < column.size() ? std::string_view(column[row]) : std::string_view();
}

std::string countComment(const SectionLists &lists)
{
    return "# " + std::string(kCountPrefix) + std::to_string(lists.y.size()) +
           " Werte, z: " + std::to_string(lists.z.size()) + " Werte\n";
}

// Takes the digits off the front of `text` and leaves the rest for the caller: "6 Werte" gives 6
// and leaves " Werte". Without a leading digit, or with a number too large for size_t, `text`
// stays as it was.
std::optional<std::size_t> numberAt(std::string_view &text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// "# y: 6 Werte, z: 5 Werte" as the two counts.
std::optional<std::pair<std::size_t, std::size_t>> countsOf(std::string_view line)
{
    if (!line.starts_with("# ") || !line.substr(2).starts_with(kCountPrefix))
        return std::nullopt;
    line.remove_prefix(2 + kCountPrefix.size());
    const auto y = numberAt(line);
    if (!y || !line.starts_with(" Werte, z: "))
        return std::nullopt;
    line.remove_prefix(std::string_view(" Werte, z: ").size());
    const auto z = numberAt(line);
    // The rest must match to the last character; a line with anything after it counts as an
    // ordinary comment.
    if (!z || line != " Werte")
        return std::nullopt;
    return std::pair{*y, *z};
}

// The lines of `text`, each without its line end and a carriage return before it.
template <class Visit> void forEachLine(std::string_view text, Visit visit)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a line feed is still visited, while a line feed at the very end adds
        // no empty line after it.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        visit(line);
    }
}

void dropTrailingEmpty(std::vector<std::string> &column)
{
    while (!column.empty() && column.back().empty())
        column.pop_back();
}

} // namespace

std::optional<UnsavableRow> FindUnsavableRow(const SectionLists &lists)
{
    const std::size_t rows = std::max(lists.y.size(), lists.z.size());
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string_view y = cell(lists.y, row);
        const std::string_view z = cell(lists.z, row);
        const int shown = static_cast<int>(row) + 1;
        if (holdsBreakOrTab(y) || holdsBreakOrTab(z))
            return UnsavableRow{shown, UnsavableRow::LineBreakOrTab};
        // Joined as SectionFileText writes the row, because the tab counts as a blank: an empty y
        // beside a z of "#1" would read back as a comment, whereas "5" beside "#1" would not.
        if (isComment(std::string(y) + '\t' + std::string(z)))
            return UnsavableRow{shown, UnsavableRow::ReadsAsComment};
    }
    return std::nullopt;
}

std::string SectionFileText(const SectionLists &lists, std::string_view heading)
{
    std::string text = "# " + std::string(heading) + '\n' + countComment(lists);
    const std::size_t rows = std::max(lists.y.size(), lists.z.size());
    for (std::size_t row = 0; row < rows; ++row) {
        text += cell(lists.y, row);
        text += '\t';
        text += cell(lists.z, row);
        text += '\n';
    }
    return text;
}

SectionLists ReadSectionFile(std::string_view text)
{
    // The count comment marks the window's own file, whose rows are its lists' texts as they
    // stand, split at their first tab; any other file is read by n-eck-werte's rules.
    std::optional<std::pair<std::size_t, std::size_t>> counts;
    // A pass of its own, since the counts decide how every row is split, wherever their comment
    // stands. A comment that is no count comment leaves `counts` empty and the search goes on.
    for (CornerLines lines(text); const auto line = lines.next();) {
        if (isComment(*line) && (counts = countsOf(*line)))
            break;
    }
    SectionLists lists;
    for (CornerLines lines(text); const auto line = lines.next();) {
        const CornerLine read = readCornerLine(*line, lines.number() == 1);
        if (read.kind == CornerLine::Comment)
            continue;
        const std::size_t tab = line->find('\t');
        // Tested before the kind of line, so that a row of two empty items, written as a lone tab,
        // keeps its place.
        if (counts && tab != std::string_view::npos) {
            lists.y.emplace_back(line->substr(0, tab));
            lists.z.emplace_back(line->substr(tab + 1));
        } else if (read.kind == CornerLine::Corner || read.kind == CornerLine::NoCorner) {
            lists.y.emplace_back(read.y);
            lists.z.emplace_back(read.z);
        }
    }
    if (counts) {
        // Cuts off the empty cells that pad the shorter list: with counts 6 and 5, six rows are
        // read and z loses its sixth. The minimum keeps a count above the rows present from adding
        // items.
        lists.y.resize(std::min(lists.y.size(), counts->first));
        lists.z.resize(std::min(lists.z.size(), counts->second));
    } else {
        // Each column is cut by itself, and only at its end; an empty cell further up stays, so
        // that later rows keep their partners.
        dropTrailingEmpty(lists.y);
        dropTrailingEmpty(lists.z);
    }
    return lists;
}

std::optional<std::string> CommentAfter(std::string_view text, std::string_view prefix)
{
    std::optional<std::string> found;
    forEachLine(text, [&](std::string_view line) {
        // forEachLine cannot be stopped, so `found` keeps later matches from replacing the first.
        // A comment that ends right after the prefix gives an empty string, not nullopt.
        if (!found && line.starts_with("# ") && line.substr(2).starts_with(prefix))
            found = std::string(line.substr(2 + prefix.size()));
    });
    return found;
}

std::optional<std::pair<std::size_t, std::size_t>> CountsOfText(std::string_view text)
{
    std::optional<std::pair<std::size_t, std::size_t>> counts;
    forEachLine(text, [&](std::string_view line) {
        if (!counts && isComment(line))
            counts = countsOf(line);
    });
    return counts;
}
