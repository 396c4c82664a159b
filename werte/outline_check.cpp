// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/outline_check.h"

#include "werte/crossing_sweep.h"
#include "werte/orientation.h"
#include "werte/value_text.h"
#include "werte/werte_error.h"

#include <string>

namespace
{

// Takes a zero-based index and prints it from 1; `lines` runs parallel to `corners`, so one index
// serves both.
std::string cornerName(const CornerInput &input, std::size_t index)
{
    return "corner " + std::to_string(index + 1) + " (line " + std::to_string(input.lines[index]) +
           ')';
}

void rejectRepeats(const CornerInput &input)
{
    const auto &corners = input.corners;
    // Only neighbours in the text are compared. The last and first corners may coincide here,
    // since prepareOutline treats that pair as a closed outline.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        if (corners[i] == corners[i - 1]) {
            throw WerteError("corner " + std::to_string(i + 1) + " is the same point as corner " +
                                 std::to_string(i) + " (line " +
                                 std::to_string(input.lines[i - 1]) + ')',
                             input.lines[i]);
        }
    }
}

void rejectTooFew(std::size_t count)
{
    if (count >= 3)
        return;
    const char *const kNeed = "; a section needs at least 3";
    if (count == 0)
        throw WerteError(std::string("no corners") + kNeed);
    if (count == 1)
        throw WerteError(std::string("only 1 corner") + kNeed);
    throw WerteError("only " + std::to_string(count) + " corners" + kNeed);
}

// Corners 0 and 1 differ, so all corners lie on one line exactly when each lies on theirs.
void rejectCollinear(const std::vector<Corner> &corners)
{
    for (std::size_t i = 2; i < corners.size(); ++i) {
        if (orientation(corners[0], corners[1], corners[i]) != 0)
            return;
    }
    throw WerteError("the area is zero: all " + std::to_string(corners.size()) +
                     " corners lie on one line");
}

} // namespace

void rejectCrossing(const CornerInput &input)
{
    const auto crossing = findCrossing(input.corners);
    if (!crossing)
        return;
    const std::size_t n = input.corners.size();
    auto edgeName = [&](std::size_t e) {
        // The modulo closes the ring: with 4 corners, edge 3 runs from corner 4 back to corner 1.
        return "the edge from " + cornerName(input, e) + " to " + cornerName(input, (e + 1) % n);
    };
    throw WerteError("the outline crosses itself: " + edgeName(crossing->firstEdge) + " and " +
                     edgeName(crossing->secondEdge) + " meet at " + pointText(crossing->point));
}

LineNumber prepareOutline(CornerInput &input)
{
    // Must come before the drop below: with no equal neighbours, removing one closing corner is
    // enough, as the corner before it differs from the first.
    rejectRepeats(input);
    LineNumber droppedLine = 0;
    // The size test keeps a lone corner from matching itself and being dropped, which would report
    // no corners instead of 1.
    if (input.corners.size() > 1 && input.corners.back() == input.corners.front()) {
        droppedLine = input.lines.back();
        input.corners.pop_back();
        input.lines.pop_back();
    }
    // Counts after the drop, so A, B, A fails with 2 corners. It also guarantees the corners 0 and
    // 1 that rejectCollinear reads.
    rejectTooFew(input.corners.size());
    rejectCollinear(input.corners);
    return droppedLine;
}

LineNumber checkOutline(CornerInput &input)
{
    // Changes `input` in place, so a closing corner stays removed even if a later check throws.
    const LineNumber droppedLine = prepareOutline(input);
    rejectCrossing(input);
    return droppedLine;
}
