// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/read/corner_text.h"

#include "section/read/corner_fields.h"
#include "section/text/quoted_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <future>
#include <istream>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

namespace
{

// What one piece of text gave besides its corners: how many there were, where rings start
// (counted within the piece, the piece's end included for an empty line at its end), the
// numbers below the smallest double, how many lines it had and its first error.
struct PieceResult {
    std::size_t count = 0;
    std::vector<std::size_t> ringStarts;
    std::uint64_t underflows = 0;
    Underflow firstUnderflow;
    LineNumber lines = 0;
    std::optional<SectionError> error;
    // The ring comments, `ring` holding the corners before them within the piece until the
    // collector makes it a ring.
    std::vector<RingComment> ringComments;
};

// One pass over a piece of text, line by line, without first looking for each line's end.
class Reader
{
public:
    Reader(std::string_view text, bool atStart)
        : p_(text.data()), end_(text.data() + text.size()), headerAllowed_(atStart)
    {
    }

    LineNumber lines() const { return line_; }

    // Reads every corner into corners[0 ..] and its line, counted within the piece, into
    // lines[0 ..], which must have room for one per line of the text (mostCorners()).
    void read(Corner *corners, LineNumber *lines, PieceResult &result)
    {
        corners_ = corners;
        lines_ = lines;
        result_ = &result;
        while (p_ < end_) {
            ++line_;
            lineStart_ = p_;
            skipBlanks();
            if (p_ == end_)
                break;
            if (isLineEnd(*p_)) {
                endLine();
                ringEnded_ = true;
                continue;
            }
            if (*p_ == '#') {
                const char *comment = p_ + 1;
                while (p_ < end_ && !isLineEnd(*p_))
                    ++p_;
                const std::string_view text(comment, static_cast<std::size_t>(p_ - comment));
                endLine();
                if (namesRingFill(text))
                    result.ringComments.push_back({line_, std::string(text), result.count});
                continue;
            }
            readCorner();
        }
        // An empty line at the end of a piece ends a ring if the next piece has corners.
        if (ringEnded_)
            result.ringStarts.push_back(result.count);
    }

private:
    void skipBlanks() { p_ = pastBlanks(p_, end_); }
    std::size_t columnOf(const char *at) const
    {
        return static_cast<std::size_t>(at - lineStart_) + 1;
    }

    [[noreturn]] void throwTooLong() const
    {
        throw SectionError("the line is longer than " + std::to_string(kLongestLine) + " bytes",
                           line_);
    }
    // At the line's end: checks its length and steps over LF, CR LF or CR.
    void endLine()
    {
        if (static_cast<std::size_t>(p_ - lineStart_) > kLongestLine)
            throwTooLong();
        p_ = pastLineEnd(p_, end_);
    }
    // An error on this line; a line too long to be read is the error that counts.
    [[noreturn]] void fail(const std::string &reason, const char *at = nullptr) const
    {
        const char *scan = p_;
        const char *limit =
            lineStart_ +
            std::min<std::size_t>(kLongestLine + 1, static_cast<std::size_t>(end_ - lineStart_));
        while (scan < limit && !isLineEnd(*scan))
            ++scan;
        if (static_cast<std::size_t>(scan - lineStart_) > kLongestLine)
            throwTooLong();
        throw SectionError(reason, line_, at ? columnOf(at) : 0);
    }

    // Up to three fields; a third is an error anyway.
    int readFields(CornerField (&fields)[3])
    {
        const int count = readCornerFields(p_, end_, fields);
        if (fields[count - 1].length == 0)
            fail("a number is missing", fields[count - 1].at);
        return count;
    }

    double numberOf(const CornerField &field) const
    {
        bool underflow = false;
        const auto value = cornerNumber(field.text(), underflow);
        if (!value)
            fail(quotedText(field.text()) + " is not a number", field.at);
        if (!std::isfinite(*value))
            fail(quotedText(field.text()) + " is out of range", field.at);
        if (underflow && result_->underflows++ == 0)
            result_->firstUnderflow =
                Underflow{line_, columnOf(field.at), quotedText(field.text())};
        return *value;
    }

    void readCorner()
    {
        CornerField fields[3];
        const int count = readFields(fields);
        if (count == 3) {
            fail(quotedText(fields[2].text()) +
                     " is one number too many; a corner has only y and z",
                 fields[2].at);
        }
        if (headerAllowed_ && line_ == 1 && count == 2 &&
            namesColumns(fields[0].text(), fields[1].text())) {
            endLine();
            return;
        }
        const double y = numberOf(fields[0]);
        if (count == 1) // "1,2,3" is one field: what is wrong with it is that it is no number
            fail("only one number; a corner needs y and z");
        const double z = numberOf(fields[1]);
        endLine();
        if (ringEnded_) {
            result_->ringStarts.push_back(result_->count);
            ringEnded_ = false;
        }
        corners_[result_->count] = Corner{y, z};
        lines_[result_->count] = line_;
        ++result_->count;
    }

    const char *p_;
    const char *end_;
    const char *lineStart_ = nullptr;
    LineNumber line_ = 0;
    bool headerAllowed_;
    bool ringEnded_ = false; // an empty line since the last corner
    Corner *corners_ = nullptr;
    LineNumber *lines_ = nullptr;
    PieceResult *result_ = nullptr;
};

// The most corners a text can hold: one per line, the last one perhaps without its end.
// Lines end in LF, CR LF or a CR alone, which is rare enough to be looked for on its own.
std::size_t mostCorners(std::string_view text)
{
    std::size_t lines = 1;
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    for (const char *p = begin;
         const void *found = std::memchr(p, '\n', static_cast<std::size_t>(end - p));) {
        ++lines;
        p = static_cast<const char *>(found) + 1;
    }
    for (const char *p = begin;
         const void *found = std::memchr(p, '\r', static_cast<std::size_t>(end - p));) {
        p = static_cast<const char *>(found) + 1;
        if (p == end || *p != '\n')
            ++lines;
    }
    return lines;
}

// Below this a second thread costs more than it saves.
constexpr std::size_t kBytesPerThread = 1 << 20;
constexpr unsigned kMostThreads = 8;
// A block of the stream is enough for every thread.
static_assert(kReadBlock >= std::size_t{kMostThreads} * kBytesPerThread);
constexpr std::size_t kBlock = kReadBlock;

// Just past the first line end at or after `from`, CR LF taken as one; the text's end when
// there is none.
std::size_t afterLineEnd(std::string_view text, std::size_t from)
{
    const std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos)
        return text.size();
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        return end + 2;
    return end + 1;
}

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
        if (k < count)
            end = afterLineEnd(text, std::max(start, text.size() / count * k));
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    return pieces;
}

PieceResult readPiece(std::string_view piece, bool atStart, Corner *corners, LineNumber *lines)
{
    PieceResult result;
    Reader reader(piece, atStart);
    try {
        reader.read(corners, lines, result);
    } catch (const SectionError &error) {
        result.error = error;
    }
    result.lines = reader.lines();
    return result;
}

// The corners of a text given in pieces of whole lines, in their order.
class Collector
{
public:
    LineNumber lines() const { return lines_; }

    std::size_t corners() const { return input_.corners.size(); }

    // Room for this many corners at once, so that a long text's corners are never copied as
    // they grow, which would hold them twice for a moment. Where it cannot be had, they grow
    // as they come.
    void reserve(std::size_t corners)
    {
        try {
            input_.corners.reserve(corners);
            input_.lines.reserve(corners);
        } catch (const std::bad_alloc &) {
        }
    }

    // Large texts are read in pieces side by side, each straight into its own part of the
    // corners, made as large as the piece has lines; the parts are then closed up in order,
    // so that no corner is copied into a second vector. The first error in the text's order
    // wins, with its line counted from the start of the text.
    void read(std::string_view text, bool atStart)
    {
        const auto pieces = piecesOf(text);
        std::vector<std::size_t> room(pieces.size());
        std::vector<PieceResult> results(pieces.size());
        const std::size_t base = input_.corners.size();
        std::vector<std::size_t> starts;
        auto readAll = [&](bool sideBySide) {
            if (sideBySide) {
                std::vector<std::future<std::size_t>> counting;
                for (const auto piece : pieces)
                    counting.push_back(std::async(std::launch::async, mostCorners, piece));
                for (std::size_t k = 0; k < pieces.size(); ++k)
                    room[k] = counting[k].get();
            } else {
                for (std::size_t k = 0; k < pieces.size(); ++k)
                    room[k] = mostCorners(pieces[k]);
            }
            starts.assign(1, base);
            for (std::size_t k = 0; k + 1 < pieces.size(); ++k)
                starts.push_back(starts.back() + room[k]);
            const std::size_t end = pieces.empty() ? base : starts.back() + room.back();
            input_.corners.resize(end);
            input_.lines.resize(end);
            auto readOne = [&](std::size_t k) {
                return readPiece(pieces[k], atStart && k == 0, input_.corners.data() + starts[k],
                                 input_.lines.data() + starts[k]);
            };
            if (!sideBySide) {
                for (std::size_t k = 0; k < pieces.size(); ++k)
                    results[k] = readOne(k);
                return;
            }
            std::vector<std::future<PieceResult>> reading;
            for (std::size_t k = 0; k < pieces.size(); ++k)
                reading.push_back(std::async(std::launch::async, readOne, k));
            for (std::size_t k = 0; k < pieces.size(); ++k)
                results[k] = reading[k].get();
        };
        if (pieces.size() <= 1) {
            readAll(false);
        } else {
            try {
                readAll(true);
            } catch (const std::system_error &) {
                // No thread to be had (a limit on processes or on memory): the same on this one.
                readAll(false);
            }
        }
        std::size_t total = base;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const PieceResult &result = results[k];
            if (result.error) {
                const SectionError &e = *result.error;
                input_.corners.resize(total);
                input_.lines.resize(total);
                throw SectionError(e.what(), e.line() + lines_, e.column());
            }
            if (input_.underflows == 0 && result.underflows > 0) {
                input_.firstUnderflow = result.firstUnderflow;
                input_.firstUnderflow.line += lines_;
            }
            input_.underflows += result.underflows;
            for (const RingComment &comment : result.ringComments)
                input_.ringComments.push_back(
                    {comment.line + lines_, comment.text, total + comment.ring});
            for (const std::size_t start : result.ringStarts)
                input_.ringStarts.push_back(total + start);
            // Forwards, each part to no later place than its own: nothing is overwritten unread.
            for (std::size_t i = 0; i < result.count; ++i) {
                input_.corners[total + i] = input_.corners[starts[k] + i];
                input_.lines[total + i] = input_.lines[starts[k] + i] + lines_;
            }
            total += result.count;
            lines_ += result.lines;
        }
        input_.corners.resize(total);
        input_.lines.resize(total);
    }

    // The starts as rings.h has them: 0 first, each ring with at least one corner.
    CornerInput take()
    {
        std::vector<std::size_t> starts;
        if (!input_.corners.empty()) {
            starts.push_back(0);
            for (const std::size_t start : input_.ringStarts) {
                if (start > starts.back() && start < input_.corners.size())
                    starts.push_back(start);
            }
        }
        // A comment comes before the first ring that starts at or after its corner.
        for (RingComment &comment : input_.ringComments)
            comment.ring = static_cast<std::size_t>(
                std::lower_bound(starts.begin(), starts.end(), comment.ring) - starts.begin());
        input_.ringStarts = std::move(starts);
        return std::move(input_);
    }

    void rejectTooMany() const
    {
        if (input_.corners.size() > kMostCorners)
            throw SectionError("more than " + std::to_string(kMostCorners) + " corners",
                               input_.lines[kMostCorners]);
    }

private:
    CornerInput input_;
    LineNumber lines_ = 0;
};

} // namespace

CornerInput readCorners(std::string_view text)
{
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    Collector collector;
    collector.read(text, true);
    collector.rejectTooMany();
    return collector.take();
}

CornerInput readCorners(std::istream &in, std::string_view start, std::uint64_t expectedBytes)
{
    Collector collector;
    // With the stream's size told, the first block tells how many bytes a corner takes, and
    // the corners get their room at once: a quarter more than the rest of the stream would
    // hold at that rate, and two blocks' worth, since a block is given room for all its lines
    // before the blank ones are dropped.
    std::uint64_t consumed = 0;
    auto reserveFromFirstBlock = [&] {
        if (expectedBytes == 0 || consumed == 0 || collector.corners() == 0)
            return;
        // An estimate only, so doubles do; it stays below kMostCorners and a block's room.
        const double perByte =
            static_cast<double>(collector.corners()) / static_cast<double>(consumed);
        const double wanted = perByte * (static_cast<double>(expectedBytes) + 2.0 * kBlock) * 1.25;
        collector.reserve(static_cast<std::size_t>(
            std::min(wanted, static_cast<double>(kMostCorners + kBlock / 4))));
        expectedBytes = 0;
    };
    // A block and what is left of its last line, which is at most a line long.
    std::string buffer(kBlock + kLongestLine + 2, '\0');
    start = start.substr(0, kLongestLine);
    std::copy(start.begin(), start.end(), buffer.begin());
    std::size_t kept = start.size();
    bool atStart = true;
    while (true) {
        errno = 0;
        in.read(buffer.data() + kept, static_cast<std::streamsize>(kBlock));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (in.bad())
            throw ReadFailure(errno);
        std::string_view text(buffer.data(), kept + got);
        std::size_t skipped = 0;
        if (atStart && text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            skipped = kByteOrderMark.size();
        if (got == 0) {
            collector.read(text.substr(skipped), atStart);
            collector.rejectTooMany();
            break;
        }
        // Up to the last line end, leaving a CR at the very end for the LF that may follow.
        std::size_t cut = skipped;
        if (text.back() == '\n') {
            cut = text.size();
        } else if (text.size() >= 2) {
            const std::size_t end = text.find_last_of("\r\n", text.size() - 2);
            if (end != std::string_view::npos && end >= skipped)
                cut = end + 1;
        }
        collector.read(text.substr(skipped, cut - skipped), atStart);
        collector.rejectTooMany();
        consumed += cut;
        reserveFromFirstBlock();
        if (cut > skipped)
            atStart = false;
        kept = text.size() - cut;
        std::memmove(buffer.data(), buffer.data() + cut, kept);
        const std::size_t partial = kept - (kept > 0 && buffer[kept - 1] == '\r' ? 1 : 0);
        if (partial > kLongestLine) {
            throw SectionError("the line is longer than " + std::to_string(kLongestLine) + " bytes",
                               collector.lines() + 1);
        }
    }
    return collector.take();
}
