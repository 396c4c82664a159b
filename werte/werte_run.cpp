// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/werte_run.h"

#include "werte/arcs/arc_section.h"
#include "werte/corner_text.h"
#include "werte/drawing_report.h"
#include "werte/dxf/dxf_drawing.h"
#include "werte/dxf/dxf_write.h"
#include "werte/dxf/window_outline.h"
#include "werte/options.h"
#include "werte/plain_check.h"
#include "werte/report.h"
#include "werte/section_analysis.h"
#include "werte/section_values.h"
#include "werte/svg_drawing.h"
#include "werte/torsion_run.h"
#include "werte/werte_error.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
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

bool namedAsDrawing(const std::string &path)
{
    if (path.size() < 4)
        return false;
    std::string extension = path.substr(path.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".dxf";
}

std::string counted(std::size_t n, const std::string &thing)
{
    return std::to_string(n) + ' ' + thing + (n == 1 ? "" : "s");
}

// What the two kinds of input give the rest of the run.
struct Section {
    SectionValues values;
    std::vector<BulgeRing> rings;
    std::vector<CheckRow> check;
    std::vector<Corner> picture;                // the one outline the SVG picture draws
    std::vector<std::vector<Corner>> meshRings; // the rings the finite elements mesh
    std::optional<DrawingSummary> drawing;
    std::optional<int> insunits;
    int droppedLine = 0;
};

Section cornerSection(const std::string &text, const Options &options)
{
    if (!options.layer.empty())
        throw WerteError("option '--layer' applies to DXF drawings only");
    CornerInput input = readCorners(text);
    const SectionAnalysis analysis = analyseSection(input);
    Section section;
    section.droppedLine = analysis.droppedLine;
    section.values = analysis.values;
    rejectUnrepresentable(section.values);
    if (options.check)
        section.check = checkRows(section.values, plainValues(input.corners));
    BulgeRing ring;
    for (const Corner &corner : input.corners)
        ring.push_back({corner.y, corner.z, 0});
    section.rings.push_back(std::move(ring));
    section.picture = input.corners;
    section.meshRings = {std::move(input.corners)};
    return section;
}

Section drawingSection(const std::string &text, const Options &options)
{
    const DxfDrawing drawing = readDxfDrawing(text, options.layer);
    Section section;
    section.rings = drawing.bulgeRings();
    section.values = arcSectionValues(section.rings);
    rejectUnrepresentable(section.values);
    section.insunits = drawing.insunits;

    DrawingSummary summary;
    summary.rings = section.rings.size();
    const auto depths = nestingDepths(section.rings);
    summary.holes = static_cast<std::size_t>(
        std::count_if(depths.begin(), depths.end(), [](std::size_t d) { return d % 2 == 1; }));
    for (const BulgeRing &ring : section.rings)
        summary.arcs += static_cast<std::size_t>(std::count_if(
            ring.begin(), ring.end(), [](const BulgeVertex &v) { return v.bulge != 0; }));
    summary.insunits = drawing.insunits;
    if (drawing.insunits)
        summary.unit = unitName(*drawing.insunits);

    const bool plainPolygon = section.rings.size() == 1 && summary.arcs == 0;
    if (options.check) {
        if (!plainPolygon)
            throw WerteError("option '--check' compares with plain sums over the corners of one "
                             "outline without arcs; this drawing has " +
                             counted(summary.rings, "ring") + " and " +
                             counted(summary.arcs, "arc"));
        std::vector<Corner> corners;
        for (const BulgeVertex &v : section.rings[0])
            corners.push_back({v.y, v.z});
        section.check = checkRows(section.values, plainValues(corners));
    }
    // Arcs become chords where they are meshed or drawn, within the same tolerance.
    const SectionValues &v = section.values;
    const double tolerance = options.arcTolerance > 0
                                 ? options.arcTolerance
                                 : defaultArcTolerance(std::max(v.yMax - v.yMin, v.zMax - v.zMin));
    const bool meshed = options.mesh.kind != MeshChoice::Kind::Off;
    if (meshed) {
        for (const BulgeRing &ring : section.rings)
            section.meshRings.push_back(polygonised(ring, tolerance));
    }
    if (!options.svgPath.empty()) {
        if (section.rings.size() != 1)
            throw WerteError("option '--svg' draws one outline; this drawing has " +
                             counted(section.rings.size(), "ring"));
        section.picture = polygonised(section.rings[0], tolerance);
    }
    if (summary.arcs > 0 && (meshed || !options.svgPath.empty()))
        summary.arcTolerance = tolerance;
    section.drawing = summary;
    return section;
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
        const bool drawingInput =
            looksLikeDxf(text) || (!fromStandardInput && namedAsDrawing(options.input));
        const Section section =
            drawingInput ? drawingSection(text, options) : cornerSection(text, options);
        if (section.droppedLine > 0) {
            err << kProgram
                << WerteError("note: the last corner repeats the first and is left out",
                              section.droppedLine)
                       .located(source)
                << '\n';
        }
        const TorsionOutcome torsion = torsionValues(section.meshRings, options.mesh);
        if (!torsion.note.empty())
            err << kProgram << torsion.note << '\n';
        std::string result = report(options, section.values, section.check,
                                    torsion.result ? &*torsion.result : nullptr, separator);
        if (section.drawing)
            result = withDrawing(result, options.format, *section.drawing, separator);
        if (!options.svgPath.empty()) {
            std::ofstream picture(options.svgPath, std::ios::binary);
            picture << sectionSvg(section.picture, section.values);
            picture.close();
            if (!picture) {
                err << kProgram << "cannot write '" << options.svgPath
                    << "': " << std::strerror(errno) << '\n';
                return kNoSection;
            }
        }
        if (!options.dxfPath.empty() &&
            !writeDxfDrawing(options.dxfPath, section.rings, section.values, section.insunits)) {
            err << kProgram << "cannot write '" << options.dxfPath << "': " << std::strerror(errno)
                << '\n';
            return kNoSection;
        }
        out << result;
    } catch (const DxfError &error) {
        for (const std::string &fault : error.faults())
            err << kProgram << source << ": " << fault << '\n';
        return kNoSection;
    } catch (const WerteError &error) {
        err << kProgram << error.located(source) << '\n';
        return kNoSection;
    }
    return kSuccess;
}
