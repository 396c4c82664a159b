// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The line of each corner of a text, in about one byte per corner instead of one number:
// lines only grow, and mostly by one. Each corner keeps the step from the line of the corner
// before; the first corner, one in every kStride at least and those whose step does not fit
// a byte keep their line itself, as a mark, so that looking a line up adds at most kStride
// steps. Looking up is for messages, not for loops over all corners.
class CornerLines
{
public:
    // Appends the line of the next corner; it lies below no line appended before.
    void push_back(int line);
    // Appends the lines of `other`, each moved on by `offset`.
    void append(const CornerLines &other, int offset);
    void pop_back();
    void reserve(std::size_t corners) { steps_.reserve(corners); }

    int operator[](std::size_t corner) const;
    int back() const { return last_; }
    std::size_t size() const { return steps_.size(); }
    bool empty() const { return steps_.empty(); }

private:
    static constexpr std::size_t kStride = 256;
    static constexpr std::uint8_t kMarked = 255;

    struct Mark {
        std::size_t corner;
        int line;
    };

    std::vector<std::uint8_t> steps_; // kMarked for a corner with a mark
    std::vector<Mark> marks_;         // in the order of the corners
    int last_ = 0;
};
