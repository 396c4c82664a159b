// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/list_values.h"

#include "analysis/real_text.h"
#include "base/exceptions.h"
#include "section/check/crossing_sweep.h"
#include "section/check/outline_check.h"
#include "section/fem/torsion_run.h"
#include "section/plastic/plastic_values.h"
#include "section/read/corner_text.h"
#include "section/section_analysis.h"
#include "section/text/section_error.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// Turns two lists of number texts into a checked outline and its values, in stages that fill one
// ListValues. The rows are read, then the outline is prepared, searched for crossings and summed;
// a stage that fails with a SectionError leaves it as the result's problem and ends the run. The
// torsion step comes last, since it works from the corners the earlier stages keep. Between stages
// a stop request leaves as an exception, not as a problem.
void stopIfAsked(const std::stop_token &stop)
{
    if (stop.stop_requested())
        throw torsion::Cancelled();
}

// Either failure leaves as a SectionError with its row, so that the caller needs a single handler.
double numberOf(const std::string &text, char separator, int row)
{
    double value = 0;
    try {
        value = parseReal(text, separator);
    } catch (const EConvertError &) {
        throw SectionError('\'' + text + "' is not a number", row);
    }
    // The exact side test in orientation() holds for finite corners only, so infinities and NaN
    // stop here.
    if (!std::isfinite(value))
        throw SectionError('\'' + text + "' is out of range", row);
    return value;
}

// Counts rows by the longer list, so that a missing partner is reported and not cut off: with 5
// texts in y and 4 in z, row 5 fails.
CornerInput readRows(const std::vector<std::string> &y, const std::vector<std::string> &z,
                     char separator, const std::stop_token &stop)
{
    CornerInput input;
    const std::size_t rows = std::max(y.size(), z.size());
    input.corners.reserve(rows);
    input.lines.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        // True for i = 0, 4096, 8192 and so on, which keeps long lists cancellable at little cost.
        if ((i & 0xFFF) == 0)
            stopIfAsked(stop);
        const int row = static_cast<int>(i) + 1;
        if (i >= y.size() || i >= z.size())
            throw SectionError("only one number; a corner needs y and z", row);
        const double yValue = numberOf(y[i], separator, row);
        const double zValue = numberOf(z[i], separator, row);
        input.corners.push_back(Corner{yValue, zValue});
        input.lines.push_back(row);
    }
    return input;
}

ListProblem problemOf(const SectionError &error, std::vector<Corner> corners)
{
    ListProblem problem;
    problem.reason = error.what();
    problem.row = static_cast<int>(error.line());
    problem.corners = std::move(corners);
    return problem;
}

} // namespace

ListValues exactListValues(const std::vector<std::string> &y, const std::vector<std::string> &z,
                           char separator, std::stop_token stop, const OutlineKnown &outlineKnown)
{
    ListValues result;
    CornerInput input;
    try {
        input = readRows(y, z, separator, stop);
    } catch (const SectionError &error) {
        // The throw came before `input` was assigned, so even the good rows above the bad one are
        // not passed on.
        result.problem = problemOf(error, {});
        return result;
    }
    stopIfAsked(stop);

    // Kept because prepareOutline may drop a corner from `input`, while an error's row counts the
    // rows as read: row k is read[k - 1].
    const std::vector<Corner> read = input.corners;
    try {
        // The lists hold one ring, so there is at most one dropped last corner.
        const std::vector<LineNumber> dropped = prepareOutline(input);
        result.droppedRow = dropped.empty() ? 0 : static_cast<int>(dropped.front());
    } catch (const SectionError &error) {
        result.problem = problemOf(error, read);
        // Only the repeated corner has a row: it stands where it repeats its predecessor.
        if (error.line() > 0)
            result.problem->point = read[static_cast<std::size_t>(error.line() - 1)];
        return result;
    }
    stopIfAsked(stop);

    if (const std::optional<Crossing> crossing = findCrossing(input.corners)) {
        // The sweep runs once more for the message in n-eck-werte's words; only an outline
        // that crosses itself pays for it.
        try {
            rejectCrossing(input);
        } catch (const SectionError &error) {
            result.problem = problemOf(error, input.corners);
        }
        // Should rejectCrossing return without throwing, the crossing already found still has to
        // stop the run.
        if (!result.problem)
            result.problem =
                ListProblem{"the outline crosses itself", 0, input.corners, {}, {}, {}};
        // The edge numbers index the prepared corners, so the problem carries input.corners and
        // not `read`.
        result.problem->firstEdge = crossing->firstEdge;
        result.problem->secondEdge = crossing->secondEdge;
        result.problem->point = crossing->point;
        return result;
    }
    stopIfAsked(stop);

    result.values = sectionValues(input.corners);
    try {
        // Comes before outlineKnown and plasticValues use these values; the second call covers the
        // perimeter and plastic values added since.
        rejectUnrepresentable(result.values);
        stopIfAsked(stop);
        if (outlineKnown)
            outlineKnown(input.corners, result.values);
        const Rings ring = oneRing(input.corners);
        result.values.perimeter = perimeterOf(ring);
        result.values.plastic = plasticValues(ring, {false}, result.values);
        rejectUnrepresentable(result.values);
    } catch (const SectionError &error) {
        // The values computed so far stay in the result while its corners stay empty, so `problem`
        // has to be looked at first.
        result.problem = problemOf(error, input.corners);
        return result;
    }
    result.corners = std::move(input.corners);
    return result;
}

void addTorsionValues(ListValues &values, std::stop_token stop)
{
    if (values.problem)
        return;
    stopIfAsked(stop);
    try {
        // oneRing only views values.corners, which must stay in place until the call returns.
        TorsionOutcome torsion =
            torsionValues(oneRing(values.corners), MeshChoice{}, stop, {}, true);
        values.torsion = torsion.result;
        values.fields = std::move(torsion.fields);
        values.note = std::move(torsion.note);
    } catch (const SectionError &error) {
        // The automatic mesh gives notes, not errors; should one come, it is a note too.
        values.note = error.what();
    }
}

ListValues listValues(const std::vector<std::string> &y, const std::vector<std::string> &z,
                      char separator, std::stop_token stop)
{
    // Copies of a stop token share one state, so a request made during either step is seen.
    ListValues values = exactListValues(y, z, separator, stop);
    addTorsionValues(values, stop);
    return values;
}
