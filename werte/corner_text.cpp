#include "werte/corner_text.h"

#include "analysis/real_text.h"
#include "werte/werte_error.h"

#include <cmath>
#include <cstring>
#include <string>

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isSeparator(char c)
{
    return isBlank(c) || c == ';';
}

int column(std::size_t offset)
{
    return static_cast<int>(offset) + 1;
}

struct Field {
    std::size_t offset;
    std::string_view text;
};

double numberOf(const Field &field, int lineNumber)
{
    double value = 0;
    try {
        // Either separator is read in either column, so a comma is always accepted.
        value = parseReal(field.text, ',');
    } catch (const EConvertError &) {
        throw WerteError('\'' + std::string(field.text) + "' is not a number", lineNumber,
                         column(field.offset));
    }
    if (!std::isfinite(value)) {
        throw WerteError('\'' + std::string(field.text) + "' is out of range", lineNumber,
                         column(field.offset));
    }
    return value;
}

// The fields of a line without its surrounding blanks: runs of characters other than blanks
// and ';', separated by blanks or by one ';' with optional blanks around it. Only the first
// three fields are kept; a third one is an error anyway.
int splitFields(std::string_view line, std::size_t from, Field (&fields)[3], int lineNumber)
{
    int count = 0;
    std::size_t i = from;
    const std::size_t end = line.size();
    while (true) {
        const std::size_t start = i;
        while (i < end && !isSeparator(line[i]))
            ++i;
        if (i == start)
            throw WerteError("a number is missing", lineNumber, column(start));
        if (count < 3)
            fields[count] = Field{start, line.substr(start, i - start)};
        ++count;
        while (i < end && isBlank(line[i]))
            ++i;
        if (i < end && line[i] == ';') {
            ++i;
            while (i < end && isBlank(line[i]))
                ++i;
        } else if (i == end) {
            return count;
        }
        if (count == 3)
            return count;
    }
}

void readLine(std::string_view line, int lineNumber, CornerInput &input)
{
    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first]))
        ++first;
    std::size_t last = line.size();
    while (last > first && isBlank(line[last - 1]))
        --last;
    if (first == last || line[first] == '#')
        return;
    line = line.substr(0, last);

    Field fields[3];
    const int count = splitFields(line, first, fields, lineNumber);
    if (count == 1) {
        // "1,2,3" is one field: what is wrong with it is that it is no number.
        numberOf(fields[0], lineNumber);
        throw WerteError("only one number; a corner needs y and z", lineNumber);
    }
    if (count > 2) {
        throw WerteError('\'' + std::string(fields[2].text) +
                             "' is one number too many; a corner has only y and z",
                         lineNumber, column(fields[2].offset));
    }
    const double y = numberOf(fields[0], lineNumber);
    const double z = numberOf(fields[1], lineNumber);
    input.corners.push_back(Corner{y, z});
    input.lines.push_back(lineNumber);
}

} // namespace

CornerInput readCorners(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    CornerInput input;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const void *newline = std::memchr(text.data(), '\n', text.size());
        const std::size_t length =
            newline ? static_cast<std::size_t>(static_cast<const char *>(newline) - text.data())
                    : text.size();
        std::string_view line = text.substr(0, length);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        readLine(line, lineNumber, input);
        text.remove_prefix(newline ? length + 1 : length);
    }
    return input;
}
