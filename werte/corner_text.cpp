#include "werte/corner_text.h"

#include "analysis/real_text.h"
#include "werte/werte_error.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace
{

// A carriage return counts as a blank, which takes care of Windows line ends.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

constexpr auto kEndsField = [] {
    std::array<bool, 256> ends{};
    for (unsigned char c : {' ', '\t', '\r', ';', '\n'})
        ends[c] = true;
    return ends;
}();

bool endsField(char c)
{
    return kEndsField[static_cast<unsigned char>(c)];
}

struct Field {
    const char *start;
    std::size_t length;
    std::string text() const { return std::string(start, length); }
};

// One pass over the text, line by line, without first looking for each line's end.
class Reader
{
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    CornerInput read()
    {
        CornerInput input;
        // A guess from the length of a typical line, "100012.3456 99987.6543": counting the
        // lines first would cost as much as reading the numbers.
        const auto expected = static_cast<std::size_t>(end_ - p_) / 24 + 16;
        input.corners.reserve(expected);
        input.lines.reserve(expected);
        while (p_ < end_) {
            ++line_;
            lineStart_ = p_;
            skipBlanks();
            if (p_ == end_)
                break;
            if (*p_ == '\n') {
                ++p_;
                continue;
            }
            if (*p_ == '#') {
                skipLine();
                continue;
            }
            readCorner(input);
        }
        return input;
    }

private:
    void skipBlanks()
    {
        while (p_ < end_ && isBlank(*p_))
            ++p_;
    }
    void skipLine()
    {
        const void *newline = std::memchr(p_, '\n', static_cast<std::size_t>(end_ - p_));
        p_ = newline ? static_cast<const char *>(newline) + 1 : end_;
    }
    int columnOf(const char *at) const { return static_cast<int>(at - lineStart_) + 1; }

    // Fields are runs of characters other than blanks and ';', separated by blanks or by one
    // ';' with optional blanks around it. Reads up to three; a third is an error anyway.
    int readFields(Field (&fields)[3])
    {
        int count = 0;
        while (true) {
            const char *start = p_;
            while (p_ < end_ && !endsField(*p_))
                ++p_;
            if (p_ == start)
                throw WerteError("a number is missing", line_, columnOf(start));
            fields[count++] = Field{start, static_cast<std::size_t>(p_ - start)};
            skipBlanks();
            if (p_ < end_ && *p_ == ';') {
                ++p_;
                skipBlanks();
            } else if (p_ == end_ || *p_ == '\n') {
                return count;
            }
            if (count == 3)
                return count;
        }
    }

    double numberOf(const Field &field) const
    {
        double value = 0;
        try {
            // Either separator is read in either column, so a comma is always accepted.
            value = parseReal(std::string_view(field.start, field.length), ',');
        } catch (const EConvertError &) {
            throw WerteError('\'' + field.text() + "' is not a number", line_,
                             columnOf(field.start));
        }
        if (!std::isfinite(value))
            throw WerteError('\'' + field.text() + "' is out of range", line_,
                             columnOf(field.start));
        return value;
    }

    void readCorner(CornerInput &input)
    {
        Field fields[3];
        const int count = readFields(fields);
        if (count == 3) {
            throw WerteError('\'' + fields[2].text() +
                                 "' is one number too many; a corner has only y and z",
                             line_, columnOf(fields[2].start));
        }
        const double y = numberOf(fields[0]);
        if (count == 1) // "1,2,3" is one field: what is wrong with it is that it is no number
            throw WerteError("only one number; a corner needs y and z", line_);
        const double z = numberOf(fields[1]);
        if (p_ < end_)
            ++p_; // the line's end
        input.corners.push_back(Corner{y, z});
        input.lines.push_back(line_);
    }

    const char *p_;
    const char *end_;
    const char *lineStart_ = nullptr;
    int line_ = 0;
};

} // namespace

CornerInput readCorners(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    return Reader(text).read();
}
