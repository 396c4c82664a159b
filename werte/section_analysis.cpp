// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/section_analysis.h"

#include "werte/outline_check.h"
#include "werte/werte_error.h"

#include <cmath>
#include <future>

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
    // Should the sweep find a crossing, the future waits for the values before it goes.
    auto values = std::async(std::launch::async, sectionValues, std::cref(input.corners));
    // The other thread reads input.corners through a reference, so the corners must stay unchanged
    // until get() has returned.
    rejectCrossing(input);
    // get() also rethrows here whatever sectionValues threw on its thread.
    analysis.values = values.get();
    return analysis;
}

void rejectUnrepresentable(const SectionValues &values)
{
    const double all[] = {values.A,      values.ys,    values.zs,       values.Iy,
                          values.Iz,     values.Iyz,   values.Ieta,     values.Izeta,
                          values.alpha,  values.iy,    values.iz,       values.ieta,
                          values.izeta,  values.WyTop, values.WyBottom, values.WzRight,
                          values.WzLeft, values.Iy0,   values.Iz0,      values.Iyz0};
    bool finite = true;
    for (double value : all)
        finite = finite && std::isfinite(value);
    // The area must be a normal number as well as finite: zero and subnormal areas are refused
    // too, because sectionValues divides by the area for the centroid and the radii of gyration,
    // and a subnormal divisor has lost digits.
    if (!finite || !std::isnormal(values.A))
        throw WerteError("the section's values lie beyond the range of a double");
}
