// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/werte_run.h"

#include "werte/corner_text.h"
#include "werte/options.h"
#include "werte/outline_check.h"
#include "werte/plain_check.h"
#include "werte/plastic_values.h"
#include "werte/quoted_text.h"
#include "werte/report.h"
#include "werte/section_analysis.h"
#include "werte/section_values.h"
#include "werte/svg_drawing.h"
#include "werte/torsion_run.h"
#include "werte/werte_error.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <system_error>

namespace
{

constexpr const char *kProgram = "n-eck-werte: ";
constexpr const char *kVersion = "n-eck-werte " NECK_VERSION "\n";
constexpr int kSuccess = 0;
constexpr int kNoSection = 1;
constexpr int kUsage = 2;

// Results outside the double range would print as "inf" or "0"; they are errors like the
// others, so that a script never reads such a number as a result.
void rejectUnrepresentable(const SectionValues &values)
{
    bool finite = true;
    for (const ReportRow &row : reportRows(values))
        finite = finite && std::isfinite(row.value);
    if (!finite || !std::isnormal(values.A))
        throw WerteError("the section's values lie beyond the range of a double");
}

std::string report(const Options &options, const SectionValues &values,
                   const std::vector<CheckRow> &check, const torsion::Result *torsion,
                   char separator)
{
    switch (options.format) {
    case ReportFormat::Csv:
        return csvReport(values, check, torsion);
    case ReportFormat::Json:
        return jsonReport(values, check, torsion);
    case ReportFormat::Text:
        break;
    }
    return textReport(values, check, separator, torsion);
}

} // namespace

namespace
{

// Everything that reads and writes; runWerte adds what may fail anywhere.
int runChecked(const std::vector<std::string> &arguments, std::istream &in, std::ostream &out,
               std::ostream &err, char separator)
{
    Options options;
    try {
        options = parseOptions(arguments);
    } catch (const WerteError &error) {
        err << kProgram << error.what() << "\nTry 'n-eck-werte --help'.\n";
        return kUsage;
    }
    if (options.help) {
        out << helpText();
        return kSuccess;
    }
    if (options.version) {
        out << kVersion;
        return kSuccess;
    }

    const bool fromStandardInput = options.input.empty() || options.input == "-";
    const std::string source = fromStandardInput ? "<stdin>" : escapedName(options.input);
    CornerInput input;
    try {
        if (fromStandardInput) {
            input = readCorners(in);
        } else {
            std::ifstream file(options.input, std::ios::binary);
            if (!file) {
                err << kProgram << "cannot open '" << source << "': " << std::strerror(errno)
                    << '\n';
                return kNoSection;
            }
            input = readCorners(file);
        }
    } catch (const ReadFailure &failure) {
        const char *reason = failure.error() != 0 ? std::strerror(failure.error()) : "read error";
        if (fromStandardInput)
            err << kProgram << "read error on standard input: " << reason << '\n';
        else
            err << kProgram << "cannot read '" << source << "': " << reason << '\n';
        return kNoSection;
    } catch (const WerteError &error) {
        err << kProgram << error.located(source) << '\n';
        return kNoSection;
    }

    try {
        const SectionAnalysis analysis = analyseSection(input);
        const Rings rings = ringsOf(input);
        for (const LineNumber line : analysis.droppedLines) {
            const char *note = rings.count() == 1
                                   ? "note: the last corner repeats the first and is left out"
                                   : "note: the last corner of a ring repeats its first and is "
                                     "left out";
            err << kProgram << WerteError(note, line).located(source) << '\n';
        }
        SectionValues values = analysis.values;
        rejectUnrepresentable(values);
        values.perimeter = perimeterOf(rings);
        values.plastic = plasticValues(rings, analysis.holes, values);
        rejectUnrepresentable(values);
        std::vector<CheckRow> check;
        if (options.check) {
            check = checkRows(values, plainValues(rings, analysis.holes));
            if (input.underflows > 0) {
                const Underflow &first = input.firstUnderflow;
                std::string note =
                    "note: " + first.field + " lies below the smallest double and is read as 0";
                if (input.underflows > 1)
                    note += " (" + std::to_string(input.underflows) + " such fields)";
                err << kProgram << WerteError(note, first.line, first.column).located(source)
                    << '\n';
            }
        }
        const TorsionOutcome torsion = torsionValues(rings, options.mesh);
        if (!torsion.note.empty())
            err << kProgram << torsion.note << '\n';
        const std::string result =
            report(options, values, check, torsion.result ? &*torsion.result : nullptr, separator);
        if (options.svgPath == "-") {
            // The picture takes the place of the report, which would spoil it.
            out << sectionSvg(rings, values);
        } else {
            if (!options.svgPath.empty()) {
                std::ofstream picture(options.svgPath, std::ios::binary);
                picture << sectionSvg(rings, values);
                picture.close();
                if (!picture) {
                    err << kProgram << "cannot write '" << escapedName(options.svgPath)
                        << "': " << std::strerror(errno) << '\n';
                    return kNoSection;
                }
            }
            out << result;
        }
    } catch (const WerteError &error) {
        err << kProgram << error.located(source) << '\n';
        return kNoSection;
    }
    return kSuccess;
}

} // namespace

int runWerte(const std::vector<std::string> &arguments, std::istream &in, std::ostream &out,
             std::ostream &err, char separator)
{
    int status = kSuccess;
    try {
        status = runChecked(arguments, in, out, err, separator);
    } catch (const std::bad_alloc &) {
        err << kProgram << "out of memory\n";
        return kNoSection;
    } catch (const std::system_error &error) { // a thread that could not be started
        err << kProgram << error.what() << '\n';
        return kNoSection;
    }
    // A full disk or a closed pipe shows only when the output is flushed.
    if (out) {
        errno = 0;
        out.flush();
    }
    if (!out) {
        err << kProgram << "write error" << (errno != 0 ? ": " : "")
            << (errno != 0 ? std::strerror(errno) : "") << '\n';
        return kNoSection;
    }
    return status;
}
