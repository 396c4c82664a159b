// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/corner_text.h"

#include "analysis/real_text.h"
#include "werte/werte_error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

    int lines() const { return line_; }

    // Reads every corner into corners[0 ..], which must have room for one per line of the
    // text, and appends its line to `lines`; returns how many there were.
    std::size_t read(Corner *corners, CornerLines &lines)
    {
        corners_ = corners;
        lines_ = &lines;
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
            readCorner();
        }
        return count_;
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

    void readCorner()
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
        corners_[count_] = Corner{y, z};
        lines_->push_back(line_);
        ++count_;
    }

    const char *p_;
    const char *end_;
    const char *lineStart_ = nullptr;
    int line_ = 0;
    Corner *corners_ = nullptr;
    CornerLines *lines_ = nullptr;
    std::size_t count_ = 0;
};

// The most corners a text can hold: one per line, the last one perhaps without its end.
std::size_t mostCorners(std::string_view text)
{
    std::size_t lines = 1;
    const char *p = text.data();
    const char *const end = p + text.size();
    while (const void *newline = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char *>(newline) + 1;
    }
    return lines;
}

} // namespace

namespace
{

// Below this a second thread costs more than it saves.
constexpr std::size_t kBytesPerThread = 1 << 20;
constexpr unsigned kMostThreads = 8;

// The text cut into pieces of whole lines, one per thread.
std::vector<std::string_view> piecesOf(std::string_view text)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min(
        {std::size_t{cores}, std::size_t{kMostThreads}, text.size() / kBytesPerThread + 1});
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t k = 1; k <= count && start < text.size(); ++k) {
        std::size_t end = text.size();
        if (k < count) {
            const std::size_t newline = text.find('\n', std::max(start, text.size() / count * k));
            end = newline == std::string_view::npos ? text.size() : newline + 1;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
}

// What one piece gave: how many corners, with lines counted within the piece, or its first
// error.
struct PieceResult {
    std::size_t count = 0;
    int lines = 0;
    CornerLines cornerLines;
    std::optional<WerteError> error;
};

PieceResult readPiece(std::string_view piece, Corner *corners, std::size_t room)
{
    PieceResult result;
    result.cornerLines.reserve(room);
    Reader reader(piece);
    try {
        result.count = reader.read(corners, result.cornerLines);
    } catch (const WerteError &error) {
        result.error = error;
    }
    result.lines = reader.lines();
    return result;
}

} // namespace

CornerInput readCorners(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    const auto pieces = piecesOf(text);
    CornerInput input;
    if (pieces.size() <= 1) {
        const std::size_t room = mostCorners(text);
        input.corners.resize(room);
        input.lines.reserve(room);
        const std::size_t count = Reader(text).read(input.corners.data(), input.lines);
        input.corners.resize(count);
        return input;
    }

    // Large texts are read in pieces side by side, each straight into its own part of the
    // result, made as large as the piece has lines; the parts are then closed up in order, so
    // that no corner is copied into a second vector. The first error in the text's order wins,
    // with its line counted from the start of the text.
    std::vector<std::future<std::size_t>> counting;
    for (const auto piece : pieces)
        counting.push_back(std::async(std::launch::async, mostCorners, piece));
    std::vector<std::size_t> starts;
    std::vector<std::size_t> rooms;
    std::size_t room = 0;
    for (auto &future : counting) {
        starts.push_back(room);
        rooms.push_back(future.get());
        room += rooms.back();
    }
    input.corners.resize(room);
    std::vector<std::future<PieceResult>> reading;
    for (std::size_t k = 0; k < pieces.size(); ++k)
        reading.push_back(std::async(std::launch::async, readPiece, pieces[k],
                                     input.corners.data() + starts[k], rooms[k]));
    std::vector<PieceResult> results;
    std::size_t count = 0;
    for (auto &future : reading) {
        results.push_back(future.get());
        count += results.back().count;
    }
    input.lines.reserve(count);

    std::size_t total = 0;
    int lineOffset = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const PieceResult &result = results[k];
        if (result.error) {
            const WerteError &e = *result.error;
            throw WerteError(e.what(), e.line() + lineOffset, e.column());
        }
        // Forwards, each part to no later place than its own: nothing is overwritten unread.
        for (std::size_t i = 0; i < result.count; ++i)
            input.corners[total + i] = input.corners[starts[k] + i];
        input.lines.append(result.cornerLines, lineOffset);
        total += result.count;
        lineOffset += result.lines;
    }
    input.corners.resize(total);
    return input;
}
