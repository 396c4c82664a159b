// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/outline_check.h"

#include "section/check/crossing_sweep.h"
#include "section/geometry/orientation.h"
#include "section/text/section_error.h"
#include "section/text/value_text.h"

#include <string>

namespace
{

// Turns the corners read from a text into rings fit to bound a section, or throws a SectionError
// naming the corner, ring or edges that prevent it. prepareOutline edits the input in place: it
// rejects repeats, drops closing corners, then tests corner counts and flatness, each step relying
// on the ones before it. checkOutline adds the crossing sweep, whose result rejectCrossingAt puts
// into words. Indices count from 0 in the code and gain 1 only in messages.
std::string cornerName(const CornerInput &input, std::size_t index)
{
    return "corner " + std::to_string(index + 1) + " (line " + std::to_string(input.lines[index]) +
           ')';
}

std::string ringName(std::size_t ring)
{
    return "ring " + std::to_string(ring + 1);
}

// Compares neighbours within one ring only, so a ring may start where the one before it ended. The
// pair of last and first corner is left to dropClosingCorners, which accepts it as a closing
// corner.
void rejectRepeats(const CornerInput &input, const Rings &rings)
{
    const auto &corners = input.corners;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        for (std::size_t i = rings.begin(r) + 1; i < rings.end(r); ++i) {
            if (corners[i] == corners[i - 1]) {
                throw SectionError("corner " + std::to_string(i + 1) +
                                       " is the same point as corner " + std::to_string(i) +
                                       " (line " + std::to_string(input.lines[i - 1]) + ')',
                                   input.lines[i]);
            }
        }
    }
}

// Drops the last corner of each ring that repeats the ring's first; returns their lines.
std::vector<LineNumber> dropClosingCorners(CornerInput &input)
{
    const Rings rings = ringsOf(input);
    std::vector<bool> closed(rings.count(), false);
    std::vector<LineNumber> dropped;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        const std::size_t begin = rings.begin(r);
        const std::size_t end = rings.end(r);
        // A ring of one corner is its own first and last, so without the size test it would be
        // dropped as its own repeat.
        if (end - begin > 1 && input.corners[end - 1] == input.corners[begin]) {
            closed[r] = true;
            dropped.push_back(input.lines[end - 1]);
        }
    }
    if (dropped.empty())
        return dropped;
    // Each ring moves forward by the corners dropped before it.
    std::vector<std::size_t> starts;
    // The corners move within the same vectors. This is sound because `to` never passes `from`, so
    // no corner is overwritten before it is read. With rings of 5 and 4 corners and only the first
    // closed, the starts 0 and 5 become 0 and 4.
    std::size_t to = 0;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        starts.push_back(to);
        const std::size_t end = rings.end(r) - (closed[r] ? 1 : 0);
        for (std::size_t from = rings.begin(r); from < end; ++from, ++to) {
            input.corners[to] = input.corners[from];
            input.lines[to] = input.lines[from];
        }
    }
    input.corners.resize(to);
    input.lines.resize(to);
    input.ringStarts = std::move(starts);
    return dropped;
}

// Counts what is left after closing corners are dropped, so the input A, B, A fails here with 2
// corners.
void rejectTooFew(const CornerInput &input, const Rings &rings)
{
    const char *const kNeed = "; a section needs at least 3";
    const std::size_t count = input.corners.size();
    if (count == 0)
        throw SectionError(std::string("no corners") + kNeed);
    if (rings.count() == 1) {
        if (count == 1)
            throw SectionError(std::string("only 1 corner") + kNeed);
        if (count == 2)
            throw SectionError("only " + std::to_string(count) + " corners" + kNeed);
        return;
    }
    for (std::size_t r = 0; r < rings.count(); ++r) {
        const std::size_t size = rings.size(r);
        if (size < 3) {
            throw SectionError(ringName(r) + " has only " + std::to_string(size) +
                                   (size == 1 ? " corner" : " corners") +
                                   "; a ring needs at least 3",
                               input.lines[rings.begin(r)]);
        }
    }
}

// The first two corners of a ring differ, so all lie on one line exactly when each lies on
// theirs.
void rejectCollinear(const CornerInput &input, const Rings &rings)
{
    for (std::size_t r = 0; r < rings.count(); ++r) {
        const auto ring = rings.ring(r);
        // Two distinct corners fix the line, which needs the checks before this one. For (0,0),
        // (1,0), (2,0), (2,1) the third corner keeps the ring flat and the fourth ends the loop
        // with flat false.
        bool flat = true;
        for (std::size_t i = 2; i < ring.size() && flat; ++i)
            flat = orientation(ring[0], ring[1], ring[i]) == 0;
        if (!flat)
            continue;
        const std::string corners =
            "all " + std::to_string(ring.size()) + " corners lie on one line";
        if (rings.count() == 1)
            throw SectionError("the area is zero: " + corners);
        throw SectionError("the area of " + ringName(r) + " is zero: " + corners,
                           input.lines[rings.begin(r)]);
    }
}

} // namespace

void rejectCrossing(const CornerInput &input)
{
    if (const auto crossing = findCrossing(ringsOf(input)))
        rejectCrossingAt(input, *crossing);
}

void rejectCrossingAt(const CornerInput &input, const Crossing &crossing)
{
    const Rings rings = ringsOf(input);
    auto edgeName = [&](std::size_t e) {
        return "the edge from " + cornerName(input, e) + " to " + cornerName(input, rings.next(e));
    };
    // Edges are numbered through the whole input by the corner they start from, so the same index
    // finds both the ring and the corner line.
    const std::size_t first = rings.ringOf(crossing.firstEdge);
    const std::size_t second = rings.ringOf(crossing.secondEdge);
    std::string what = "the outline crosses itself";
    // The smaller ring number is named first whichever order the crossing has; the edges keep the
    // crossing's order.
    if (first != second)
        what = ringName(std::min(first, second)) + " and " + ringName(std::max(first, second)) +
               " meet";
    else if (rings.count() > 1)
        what = ringName(first) + " crosses itself";
    throw SectionError(what + ": " + edgeName(crossing.firstEdge) + " and " +
                       edgeName(crossing.secondEdge) + " meet at " + pointText(crossing.point));
}

std::vector<LineNumber> prepareOutline(CornerInput &input)
{
    if (input.ringStarts.empty() && !input.corners.empty())
        input.ringStarts.push_back(0);
    // Must come before the closing corners are dropped: once neighbours differ, the corner before
    // a closing one differs from the ring's first, so dropping a single corner leaves no repeat
    // across the ring's end.
    rejectRepeats(input, ringsOf(input));
    std::vector<LineNumber> dropped = dropClosingCorners(input);
    // Built anew, since the drop may have shortened the corners and moved the ring starts.
    const Rings rings = ringsOf(input);
    rejectTooFew(input, rings);
    rejectCollinear(input, rings);
    return dropped;
}

std::vector<LineNumber> checkOutline(CornerInput &input)
{
    std::vector<LineNumber> dropped = prepareOutline(input);
    rejectCrossing(input);
    return dropped;
}
