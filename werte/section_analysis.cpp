// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/section_analysis.h"

#include "werte/outline_check.h"

#include <future>
#include <system_error>

namespace
{

// Below this the thread costs more than it saves.
constexpr std::size_t kCornersForTwoThreads = 100'000;

} // namespace

SectionAnalysis analyseSection(CornerInput &input)
{
    SectionAnalysis analysis;
    analysis.droppedLine = prepareOutline(input);
    if (input.corners.size() < kCornersForTwoThreads) {
        rejectCrossing(input);
        analysis.values = sectionValues(input.corners);
        return analysis;
    }
    std::future<SectionValues> values;
    try {
        values = std::async(std::launch::async, sectionValues, std::cref(input.corners));
    } catch (const std::system_error &) { // no thread to be had: one after the other
        rejectCrossing(input);
        analysis.values = sectionValues(input.corners);
        return analysis;
    }
    // Should the sweep find a crossing, the future waits for the values before it goes.
    rejectCrossing(input);
    analysis.values = values.get();
    return analysis;
}
