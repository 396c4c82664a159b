// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/corner_lines.h"

#include <algorithm>

// Keeps each line as a one-byte step from the line before, with whole lines in marks from which a
// lookup adds up the steps; last_ holds the newest line, so appending needs no lookup.
void CornerLines::push_back(int line)
{
    const std::size_t corner = steps_.size();
    // A step of 254 still fits a byte; 255 is kMarked itself, so it takes a mark.
    if (marks_.empty() || corner - marks_.back().corner >= kStride || line - last_ >= kMarked) {
        marks_.push_back(Mark{corner, line});
        steps_.push_back(kMarked);
    } else {
        steps_.push_back(static_cast<std::uint8_t>(line - last_));
    }
    last_ = line;
}

// The other's first corner has a mark, so the steps are taken over as they are.
void CornerLines::append(const CornerLines &other, int offset)
{
    if (other.empty())
        return;
    // Taken before the insert, while it is still the new index of the other's corner 0.
    const std::size_t base = size();
    steps_.insert(steps_.end(), other.steps_.begin(), other.steps_.end());
    for (const Mark &mark : other.marks_)
        marks_.push_back(Mark{base + mark.corner, mark.line + offset});
    last_ = other.last_ + offset;
}

void CornerLines::pop_back()
{
    if (steps_.back() == kMarked)
        marks_.pop_back();
    steps_.pop_back();
    last_ = steps_.empty() ? 0 : (*this)[steps_.size() - 1];
}

int CornerLines::operator[](std::size_t corner) const
{
    const auto after =
        std::upper_bound(marks_.begin(), marks_.end(), corner,
                         [](std::size_t index, const Mark &mark) { return index < mark.corner; });
    // Corner 0 has a mark, so one always precedes; with marks at 0 and 256, corner 300 adds 44
    // steps to the second.
    const Mark &mark = *std::prev(after);
    int line = mark.line;
    for (std::size_t k = mark.corner + 1; k <= corner; ++k)
        line += steps_[k];
    return line;
}
