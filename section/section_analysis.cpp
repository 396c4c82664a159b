// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/section_analysis.h"

#include "section/check/outline_check.h"
#include "section/check/ring_nesting.h"
#include "section/report/report.h"
#include "section/text/section_error.h"

#include <cmath>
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
    analysis.droppedLines = prepareOutline(input);
    const Rings rings = ringsOf(input);
    if (input.corners.size() < kCornersForTwoThreads) {
        rejectCrossing(input);
        analysis.holes = holesOf(rings);
        analysis.values = sectionValues(rings, analysis.holes);
        return analysis;
    }
    // The nesting is only sound once the sweep has found no crossing; should it find one,
    // what was made of the nesting goes unused.
    analysis.holes = holesOf(rings);
    std::future<SectionValues> values;
    try {
        values =
            std::async(std::launch::async, [&] { return sectionValues(rings, analysis.holes); });
    } catch (const std::system_error &) { // no thread to be had: one after the other
        rejectCrossing(input);
        analysis.values = sectionValues(rings, analysis.holes);
        return analysis;
    }
    // Should the sweep find a crossing, the future waits for the values before it goes.
    rejectCrossing(input);
    analysis.values = values.get();
    return analysis;
}

void rejectUnrepresentable(const SectionValues &values)
{
    bool finite = true;
    for (const ReportRow &row : reportRows(values))
        finite = finite && std::isfinite(row.value);
    if (!finite || !std::isnormal(values.A))
        throw SectionError("the section's values lie beyond the range of a double");
}
