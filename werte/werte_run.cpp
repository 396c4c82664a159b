// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/werte_run.h"

#include "werte/corner_text.h"
#include "werte/options.h"
#include "werte/plain_check.h"
#include "werte/report.h"
#include "werte/section_analysis.h"
#include "werte/section_values.h"
#include "werte/svg_drawing.h"
#include "werte/torsion_run.h"
#include "werte/werte_error.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{

constexpr const char *kProgram = "n-eck-werte: ";
constexpr const char *kVersion = "n-eck-werte " NECK_VERSION "\n";
constexpr int kSuccess = 0;
constexpr int kNoSection = 1;
constexpr int kUsage = 2;

// In large blocks: a million corners are some 25 MB.
std::string readAll(std::istream &stream)
{
    std::string text;
    std::string block(1 << 20, '\0');
    while (stream.read(block.data(), static_cast<std::streamsize>(block.size())) ||
           stream.gcount() > 0)
        text.append(block.data(), static_cast<std::size_t>(stream.gcount()));
    return text;
}

// A regular file in one read; anything else, a pipe say, in blocks.
std::string readFile(const std::string &path, std::ifstream &file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return readAll(file);
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return readAll(file);
    std::string text(static_cast<std::size_t>(size), '\0');
    file.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<std::size_t>(file.gcount()));
    text += readAll(file);
    return text;
}

// Results outside the double range would print as "inf" or "0"; they are errors like the
// others, so that a script never reads such a number as a result.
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

int runWerte(const std::vector<std::string> &arguments, std::istream &in, std::ostream &out,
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
    const std::string source = fromStandardInput ? "<stdin>" : options.input;
    std::string text;
    if (fromStandardInput) {
        text = readAll(in);
    } else {
        std::ifstream file(options.input, std::ios::binary);
        if (!file) {
            err << kProgram << "cannot open '" << options.input << "': " << std::strerror(errno)
                << '\n';
            return kNoSection;
        }
        text = readFile(options.input, file);
        if (file.bad()) {
            err << kProgram << "cannot read '" << options.input << "': " << std::strerror(errno)
                << '\n';
            return kNoSection;
        }
    }

    try {
        CornerInput input = readCorners(text);
        const SectionAnalysis analysis = analyseSection(input);
        if (analysis.droppedLine > 0) {
            err << kProgram
                << WerteError("note: the last corner repeats the first and is left out",
                              analysis.droppedLine)
                       .located(source)
                << '\n';
        }
        const SectionValues &values = analysis.values;
        rejectUnrepresentable(values);
        std::vector<CheckRow> check;
        if (options.check)
            check = checkRows(values, plainValues(input.corners));
        const TorsionOutcome torsion = torsionValues(input.corners, options.mesh);
        if (!torsion.note.empty())
            err << kProgram << torsion.note << '\n';
        const std::string result =
            report(options, values, check, torsion.result ? &*torsion.result : nullptr, separator);
        if (!options.svgPath.empty()) {
            std::ofstream picture(options.svgPath, std::ios::binary);
            picture << sectionSvg(input.corners, values);
            picture.close();
            if (!picture) {
                err << kProgram << "cannot write '" << options.svgPath
                    << "': " << std::strerror(errno) << '\n';
                return kNoSection;
            }
        }
        out << result;
    } catch (const WerteError &error) {
        err << kProgram << error.located(source) << '\n';
        return kNoSection;
    }
    return kSuccess;
}
