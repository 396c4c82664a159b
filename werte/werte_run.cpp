// SPDX-License-Identifier: GPL-3.0-or-later

#include "werte/werte_run.h"

#include "section/check/arc_plain_check.h"
#include "section/check/material_nesting.h"
#include "section/check/outline_check.h"
#include "section/check/plain_check.h"
#include "section/check/ring_nesting.h"
#include "section/dxf_drawing.h"
#include "section/elastic/arc_section.h"
#include "section/elastic/composite_values.h"
#include "section/elastic/section_values.h"
#include "section/fem/composite_torsion.h"
#include "section/fem/torsion_run.h"
#include "section/geometry/arc_tolerance.h"
#include "section/plastic/arc_plastic.h"
#include "section/plastic/composite_plastic.h"
#include "section/plastic/plastic_values.h"
#include "section/read/corner_text.h"
#include "section/read/ring_fill.h"
#include "section/report/composite_fem_report.h"
#include "section/report/composite_plastic_report.h"
#include "section/report/composite_report.h"
#include "section/report/composite_stress_pictures.h"
#include "section/report/drawing_report.h"
#include "section/report/dxf_write.h"
#include "section/report/report.h"
#include "section/report/shape_report.h"
#include "section/report/stress_pictures.h"
#include "section/report/stress_report.h"
#include "section/report/svg_drawing.h"
#include "section/section_analysis.h"
#include "section/stress/composite_stress.h"
#include "section/stress/stress.h"
#include "section/text/quoted_text.h"
#include "section/text/section_error.h"
#include "werte/options.h"
#include "werte/output_files.h"
#include "werte/shape_option.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>

namespace
{

constexpr const char *kProgram = "n-eck-werte: ";
constexpr const char *kVersion = "n-eck-werte " NECK_VERSION "\n";
constexpr int kSuccess = 0;
constexpr int kNoSection = 1;
constexpr int kUsage = 2;

std::string report(const Options &options, const SectionValues &values,
                   const std::vector<CheckRow> &check, const TorsionOutcome &torsion,
                   char separator)
{
    const torsion::Result *fe = torsion.result ? &*torsion.result : nullptr;
    const torsion::ThinWalled *thin = torsion.thinWalled ? &*torsion.thinWalled : nullptr;
    switch (options.format) {
    case ReportFormat::Csv:
        return csvReport(values, check, fe, thin);
    case ReportFormat::Json:
        return jsonReport(values, check, fe, thin);
    case ReportFormat::Text:
        break;
    }
    return textReport(values, check, separator, fe, thin);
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

// The size of a named regular file, 0 for standard input or where it cannot be told.
std::uint64_t expectedSize(const std::string &path, bool fromStandardInput)
{
    if (fromStandardInput)
        return 0;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return 0;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// The start of the input, read to tell a drawing from corner text: at most a line long, so
// that the corner reader takes it back as the start of its first block.
std::string readStart(std::istream &in)
{
    std::string start(kLongestLine, '\0');
    errno = 0;
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    if (in.bad())
        throw ReadFailure(errno);
    start.resize(static_cast<std::size_t>(in.gcount()));
    return start;
}

// Whether the first line that is not blank is "0" or "999" (a drawing's first group code, or
// a comment's), which no corner text has: one number is no corner.
bool mayBeDrawing(std::string_view start)
{
    std::size_t at = start.find_first_not_of(" \t\r\n");
    if (at == std::string_view::npos)
        return false;
    const std::size_t end = start.find_first_of("\r\n", at);
    if (end == std::string_view::npos)
        return false;
    std::string_view line = start.substr(at, end - at);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line == "0" || line == "999";
}

// The rest of a drawing, in blocks.
std::string readRest(std::istream &in, std::string text)
{
    std::string block(1 << 20, '\0');
    while (true) {
        errno = 0;
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        if (in.bad())
            throw ReadFailure(errno);
        if (in.gcount() == 0)
            return text;
        text.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
}

// What the two kinds of input give the rest of the run: the values, and the rings with
// straight edges that the plastic values, the finite elements and the picture take (the
// corners of corner text and of drawings without arcs, the chords of arcs).
struct Section {
    SectionValues values;
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    std::vector<BulgeRing> bulgeRings; // what --dxf writes
    std::vector<CheckRow> check;
    std::optional<DrawingSummary> drawing;
    std::optional<int> insunits;
    // The rings the finite elements take when they are not `corners`: a drawing's arcs as
    // chords measured from the middle of the section's box (meshOrigin), so that a small
    // circle far from the origin keeps its digits.
    std::vector<Corner> meshCorners;
    std::vector<std::size_t> meshStarts;
    Corner meshOrigin{0, 0};

    // A section of several materials: what fills each ring, and its values.
    std::optional<RingMaterials> materials;
    std::optional<CompositeValues> composite;
    std::optional<CompositePlasticValues> compositePlastic;

    Rings rings() const { return Rings(corners, starts); }
    bool chords() const { return !meshStarts.empty(); }
    Rings meshRings() const { return chords() ? Rings(meshCorners, meshStarts) : rings(); }
};

// Each ring with straight edges as a ring of a drawing.
std::vector<BulgeRing> bulgeRingsOf(const Rings &rings)
{
    std::vector<BulgeRing> result;
    for (std::size_t r = 0; r < rings.count(); ++r) {
        BulgeRing &ring = result.emplace_back();
        ring.reserve(rings.size(r));
        for (const Corner &corner : rings.ring(r))
            ring.push_back({corner.y, corner.z, 0});
    }
    return result;
}

// The rings that bound the section as one outline, every material counted once: each ring
// that is a hole, or material where the outside or a hole surrounds it, and the holes among
// them.
void outlineRings(const Rings &rings, const RingMaterials &materials, std::vector<Corner> &corners,
                  std::vector<std::size_t> &starts, std::vector<bool> &holes)
{
    for (std::size_t r = 0; r < rings.count(); ++r) {
        const std::size_t parent = materials.parent[r];
        const bool hole = materials.inside[r] == RingMaterials::kHole;
        if (!hole && parent != RingMaterials::kOutside &&
            materials.inside[parent] != RingMaterials::kHole)
            continue; // an inclusion: its outline lies inside the section's
        starts.push_back(corners.size());
        corners.insert(corners.end(), rings.ring(r).begin(), rings.ring(r).end());
        holes.push_back(hole);
    }
}

// The reference modulus: --reference-E, else the first material's.
double referenceModulus(const Options &options, const RingMaterials &materials)
{
    return options.referenceE > 0 ? options.referenceE : materials.materials.front().E;
}

// Corner text whose comments name materials: the rings checked by the rule for materials,
// the values of the outline as a whole, and those of the materials.
Section materialSection(CornerInput &input, const Options &options, const std::string &source,
                        std::ostream &err)
{
    const std::vector<LineNumber> dropped = prepareOutline(input);
    const Rings rings = ringsOf(input);
    const RingFill fill = ringFillOf(input.ringComments, rings.count());
    for (const SectionError &note : fill.notes)
        err << kProgram << note.located(source) << '\n';
    rejectMaterialCrossing(input, fill);
    RingMaterials materials = ringMaterialsOf(input, fill);
    for (const LineNumber line : dropped)
        err << kProgram
            << SectionError("note: the last corner of a ring repeats its first and is left out",
                            line)
                   .located(source)
            << '\n';
    Section section;
    std::vector<Corner> outline;
    std::vector<std::size_t> outlineStarts;
    std::vector<bool> holes;
    outlineRings(rings, materials, outline, outlineStarts, holes);
    const Rings whole(outline, outlineStarts);
    section.values = sectionValues(whole, holes);
    rejectUnrepresentable(section.values);
    section.values.perimeter = perimeterOf(whole);
    section.values.plastic = plasticValues(whole, holes, section.values);
    rejectUnrepresentable(section.values);
    if (options.check)
        section.check = checkRows(section.values, plainValues(whole, holes));
    section.composite = compositeValues(rings, materials, referenceModulus(options, materials));
    const CompositeValues &c = *section.composite;
    section.compositePlastic = compositePlasticValues(rings, materials, {c.ys, c.zs, c.alpha});
    if (!options.dxfPath.empty())
        section.bulgeRings = bulgeRingsOf(rings);
    section.materials = std::move(materials);
    section.corners = std::move(input.corners);
    section.starts = std::move(input.ringStarts);
    return section;
}

// Corner text: checked rings, holes by their nesting, every value.
Section cornerSection(CornerInput &input, const Options &options, const std::string &source,
                      std::ostream &err)
{
    if (!options.layer.empty())
        throw SectionError("option '--layer' applies to DXF drawings only");
    if (!options.materials.empty())
        throw SectionError("option '--material' applies to DXF drawings only; corner text "
                           "names its materials in '# material' lines");
    // "# hole" alone only confirms what the nesting says; a material line names materials.
    std::vector<std::size_t> markedHoles;
    if (!input.ringComments.empty()) {
        const RingFill fill = ringFillOf(input.ringComments, input.ringStarts.size());
        if (fill.named)
            return materialSection(input, options, source, err);
        for (std::size_t r = 0; r < fill.declared.size(); ++r) {
            if (fill.declared[r] == RingMaterials::kHole)
                markedHoles.push_back(r);
        }
    }
    const SectionAnalysis analysis = analyseSection(input);
    for (const std::size_t r : markedHoles) {
        if (!analysis.holes[r])
            throw SectionError("ring " + std::to_string(r + 1) +
                                   " is marked as a hole but is material by its nesting",
                               input.lines[input.ringStarts[r]]);
    }
    // The lines only name corners in messages, and the checks that give them are done: a
    // large section's plastic values want the room.
    std::vector<LineNumber>().swap(input.lines);
    const Rings rings = ringsOf(input);
    for (const LineNumber line : analysis.droppedLines) {
        const char *note = rings.count() == 1
                               ? "note: the last corner repeats the first and is left out"
                               : "note: the last corner of a ring repeats its first and is "
                                 "left out";
        err << kProgram << SectionError(note, line).located(source) << '\n';
    }
    Section section;
    section.values = analysis.values;
    rejectUnrepresentable(section.values);
    section.values.perimeter = perimeterOf(rings);
    section.values.plastic = plasticValues(rings, analysis.holes, section.values);
    rejectUnrepresentable(section.values);
    if (options.check) {
        section.check = checkRows(section.values, plainValues(rings, analysis.holes));
        if (input.underflows > 0) {
            const Underflow &first = input.firstUnderflow;
            std::string note =
                "note: " + first.field + " lies below the smallest double and is read as 0";
            if (input.underflows > 1)
                note += " (" + std::to_string(input.underflows) + " such fields)";
            err << kProgram << SectionError(note, first.line, first.column).located(source) << '\n';
        }
    }
    if (!options.dxfPath.empty())
        section.bulgeRings = bulgeRingsOf(rings);
    section.corners = std::move(input.corners);
    section.starts = std::move(input.ringStarts);
    return section;
}

// A drawing: A, the centroid and the moments with the arcs exact, the perimeter with their
// lengths. A drawing without arcs is a polygon: its holes follow from the exact nesting of
// corner rings and it gets every value of corner text. Arcs need the nesting of the arcs
// themselves (a corner of an inner ring may lie between an arc and its chords), and their
// plastic values cut the arcs themselves.
Section arcRingsSection(std::vector<BulgeRing> rings, std::optional<int> insunits,
                        const Options &options, const std::vector<bool> *knownHoles = nullptr)
{
    Section section;
    section.bulgeRings = std::move(rings);
    const std::vector<BulgeRing> &bulgeRings = section.bulgeRings;
    section.insunits = insunits;

    DrawingSummary summary;
    summary.rings = bulgeRings.size();
    for (const BulgeRing &ring : bulgeRings)
        summary.arcs += static_cast<std::size_t>(std::count_if(
            ring.begin(), ring.end(), [](const BulgeVertex &v) { return v.bulge != 0; }));
    summary.insunits = insunits;
    if (insunits)
        summary.unit = unitName(*insunits);
    const bool straight = summary.arcs == 0;

    std::vector<bool> holes;
    if (knownHoles) {
        holes = *knownHoles;
        if (straight) {
            for (const BulgeRing &ring : bulgeRings) {
                section.starts.push_back(section.corners.size());
                for (const BulgeVertex &v : ring)
                    section.corners.push_back({v.y, v.z});
            }
        }
    } else if (straight) {
        for (const BulgeRing &ring : bulgeRings) {
            section.starts.push_back(section.corners.size());
            for (const BulgeVertex &v : ring)
                section.corners.push_back({v.y, v.z});
        }
        holes = holesOf(section.rings());
    } else {
        for (const std::size_t depth : nestingDepths(bulgeRings))
            holes.push_back(depth % 2 == 1);
    }
    summary.holes = static_cast<std::size_t>(std::count(holes.begin(), holes.end(), true));
    section.values = arcSectionValues(bulgeRings, holes);
    rejectUnrepresentable(section.values);
    section.values.perimeter = arcPerimeter(bulgeRings);

    if (straight)
        section.values.plastic = plasticValues(section.rings(), holes, section.values);
    else
        section.values.plastic = arcPlasticValues(bulgeRings, holes, section.values);
    rejectUnrepresentable(section.values);

    if (options.check)
        section.check = checkRows(section.values, straight ? plainValues(section.rings(), holes)
                                                           : plainArcValues(bulgeRings, holes));
    // Arcs become chords where they are meshed or drawn, within the same tolerance.
    const bool meshed = options.mesh.kind != MeshChoice::Kind::Off;
    // The stresses' extremes lie at the chords' corners.
    const bool drawn = !options.svgPath.empty() || options.forces;
    if (!straight && (meshed || drawn)) {
        const SectionValues &v = section.values;
        const double tolerance =
            options.arcTolerance > 0
                ? options.arcTolerance
                : defaultArcTolerance(std::max(v.yMax - v.yMin, v.zMax - v.zMin));
        if (drawn) {
            for (const BulgeRing &ring : bulgeRings) {
                section.starts.push_back(section.corners.size());
                const std::vector<Corner> chords = polygonised(ring, tolerance);
                section.corners.insert(section.corners.end(), chords.begin(), chords.end());
            }
        }
        if (meshed) {
            section.meshOrigin = {v.yMin / 2 + v.yMax / 2, v.zMin / 2 + v.zMax / 2};
            for (const BulgeRing &ring : bulgeRings) {
                BulgeRing near = ring;
                for (BulgeVertex &corner : near) {
                    corner.y -= section.meshOrigin.y;
                    corner.z -= section.meshOrigin.z;
                }
                section.meshStarts.push_back(section.meshCorners.size());
                const std::vector<Corner> chords = polygonised(near, tolerance);
                section.meshCorners.insert(section.meshCorners.end(), chords.begin(), chords.end());
            }
        }
        summary.arcTolerance = tolerance;
    }
    section.drawing = summary;
    return section;
}

// A drawing whose layers name materials: the values of its outline as a whole, every
// material counted once, and those of the materials.
Section materialDrawingSection(const DxfDrawing &drawing, const Options &options)
{
    const double size = drawing.joinTolerance / kJoinTolerance;
    RingMaterials materials =
        drawingRingMaterials(drawing.rings, drawing.fill, defaultArcTolerance(size));
    const std::vector<BulgeRing> rings = drawing.bulgeRings();
    std::vector<BulgeRing> outline;
    std::vector<bool> holes;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const std::size_t parent = materials.parent[r];
        const bool hole = materials.inside[r] == RingMaterials::kHole;
        if (!hole && parent != RingMaterials::kOutside &&
            materials.inside[parent] != RingMaterials::kHole)
            continue;
        outline.push_back(rings[r]);
        holes.push_back(hole);
    }
    Section section = arcRingsSection(std::move(outline), drawing.insunits, options, &holes);
    section.composite = compositeValues(rings, materials, referenceModulus(options, materials));
    const CompositeValues &c = *section.composite;
    section.compositePlastic = compositePlasticValues(rings, materials, {c.ys, c.zs, c.alpha});
    // The picture, the finite elements and σx take every ring, arcs as chords.
    const double tolerance =
        options.arcTolerance > 0 ? options.arcTolerance : defaultArcTolerance(size);
    section.corners.clear();
    section.starts.clear();
    section.meshCorners.clear();
    section.meshStarts.clear();
    section.meshOrigin = {0, 0};
    for (const BulgeRing &ring : rings) {
        section.starts.push_back(section.corners.size());
        const std::vector<Corner> chords = polygonised(ring, tolerance);
        section.corners.insert(section.corners.end(), chords.begin(), chords.end());
    }
    section.bulgeRings = rings;
    section.materials = std::move(materials);
    return section;
}

Section drawingSection(const std::string &text, const Options &options)
{
    DxfDrawing drawing = readDxfDrawing(text, options.layer, options.materials);
    if (!options.materials.empty())
        return materialDrawingSection(drawing, options);
    return arcRingsSection(drawing.bulgeRings(), drawing.insunits, options);
}

// A standard shape goes the way of a drawing, without a unit of its own.
Section shapeSection(const ShapeDimensions &shape, const Options &options)
{
    if (!options.layer.empty())
        throw SectionError("option '--layer' applies to DXF drawings only");
    if (!options.materials.empty())
        throw SectionError("option '--material' applies to DXF drawings only");
    return arcRingsSection(shapeRings(shape), std::nullopt, options);
}

// Why there are no shear stresses of Vy, Vz and Mx without the finite elements.
std::string shearsNeedFem(const Options &options)
{
    return options.mesh.kind == MeshChoice::Kind::Off
               ? "the shear stresses of Vy, Vz and Mx need the finite elements; leave out --mesh "
                 "off"
               : "the shear stresses of Vy, Vz and Mx need the finite elements, which gave no "
                 "values";
}

// The points of --at, in the finite elements' type.
std::vector<torsion::Point> pointsAsked(const Options &options)
{
    std::vector<torsion::Point> points;
    for (const Corner &p : options.points)
        points.push_back({p.y, p.z});
    return points;
}

// Forces too large for a double give infinite stresses, which are no result.
void refuseInfinite(const std::vector<double> &stresses)
{
    for (const double value : stresses) {
        if (!std::isfinite(value))
            throw SectionError("the stresses lie beyond the range of a double");
    }
}

// The stresses under --forces; τ needs the finite elements' fields.
stress::StressResult stressesOf(const Section &section, const TorsionOutcome &torsion,
                                const Options &options)
{
    const stress::Forces &forces = *options.forces;
    if (forces.shears() && !torsion.fields)
        throw SectionError(shearsNeedFem(options));
    try {
        const stress::StressResult result = stress::sectionStresses(
            section.values, section.rings(), torsion.fields.get(), forces, pointsAsked(options));
        refuseInfinite({result.sigmaMin.value, result.sigmaMax.value, result.tauMax.value,
                        result.misesMax.value, result.normal.perY, result.normal.perZ});
        return result;
    } catch (const stress::PointOutside &outside) {
        throw SectionError(outside.what());
    }
}

// The finite elements of a section of several materials, on the rings with straight edges
// (a drawing's arcs as chords), with their fields in the caller's coordinates in `fields`
// where it is given. As for one material, --mesh auto gives a note where they fail,
// --mesh SIZE an error.
std::optional<torsion::CompositeResult> compositeFem(const Section &section, const Options &options,
                                                     std::ostream &err,
                                                     torsion::SectionFields *fields)
{
    if (options.mesh.kind == MeshChoice::Kind::Off)
        return std::nullopt;
    torsion::Options fem;
    if (options.mesh.kind == MeshChoice::Kind::Size)
        fem.meshSize = options.mesh.size;
    try {
        torsion::SectionFields solved;
        torsion::CompositeResult r =
            fields ? torsion::analyseComposite(section.meshRings(), *section.materials, fem, solved)
                   : torsion::analyseComposite(section.meshRings(), *section.materials, fem);
        r.y_M += section.meshOrigin.y;
        r.z_M += section.meshOrigin.z;
        const double all[] = {r.GI_T, r.EI_w, r.y_M, r.z_M, r.GA_s_y, r.GA_s_z, r.meshSize};
        for (const double value : all) {
            if (!std::isfinite(value))
                throw torsion::Error("the torsion values lie beyond the range of a double");
        }
        if (fields) {
            solved.origin.y += section.meshOrigin.y;
            solved.origin.z += section.meshOrigin.z;
            *fields = std::move(solved);
        }
        return r;
    } catch (const torsion::Error &error) {
        if (options.mesh.kind == MeshChoice::Kind::Size)
            throw SectionError(std::string("no torsion values: ") + error.what());
        err << kProgram << "note: no torsion values: " << error.what() << '\n';
    }
    return std::nullopt;
}

// The stresses of a section of several materials under --forces; τ needs the composite
// finite elements' fields, which are empty where they gave no values.
stress::CompositeStress compositeStressesOf(const Section &section,
                                            const torsion::SectionFields &fields,
                                            const Options &options)
{
    const stress::Forces &forces = *options.forces;
    if (forces.shears() && fields.elements.empty())
        throw SectionError(shearsNeedFem(options));
    try {
        stress::CompositeStress result = stress::compositeStresses(
            *section.composite, section.rings(), *section.materials,
            fields.elements.empty() ? nullptr : &fields, forces, pointsAsked(options));
        std::vector<double> all = {result.strain.atCentroid, result.strain.perY,
                                   result.strain.perZ};
        for (const stress::MaterialSigma &m : result.materials) {
            for (const double value :
                 {m.sigmaMin.value, m.sigmaMax.value, m.tauMax.value, m.misesMax.value})
                all.push_back(value);
        }
        refuseInfinite(all);
        return result;
    } catch (const stress::PointOutside &outside) {
        throw SectionError(outside.what());
    }
}

// The files of --stress-svg with the pictures that go into them.
std::vector<std::pair<std::string, StressKind>> stressPictureFiles(const Options &options)
{
    std::vector<std::pair<std::string, StressKind>> files;
    for (const StressSvgRequest &request : options.stressSvgs) {
        switch (request.kind) {
        case StressSvgRequest::Kind::Sigma:
            files.emplace_back(request.path, StressKind::Sigma);
            break;
        case StressSvgRequest::Kind::Tau:
            files.emplace_back(request.path, StressKind::Tau);
            break;
        case StressSvgRequest::Kind::Mises:
            files.emplace_back(request.path, StressKind::Mises);
            break;
        case StressSvgRequest::Kind::All: {
            std::string stem = request.path;
            if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".svg") == 0)
                stem.resize(stem.size() - 4);
            files.emplace_back(stem + "-sigma.svg", StressKind::Sigma);
            files.emplace_back(stem + "-tau.svg", StressKind::Tau);
            files.emplace_back(stem + "-mises.svg", StressKind::Mises);
            break;
        }
        }
    }
    return files;
}

// The rest of the run once the input is read: the section that `build` makes, its report, its
// picture and its drawing. `shape` is the standard shape it was built from, or nullptr.
int writeSection(const std::function<Section()> &build, const Options &options,
                 const std::string &source, const ShapeDimensions *shape, std::ostream &out,
                 std::ostream &err, char separator)
{
    try {
        const Section section = build();
        const Rings rings = section.rings();
        // The finite elements of one material would take an inclusion for a hole.
        MeshChoice mesh = options.mesh;
        if (section.materials)
            mesh.kind = MeshChoice::Kind::Off;
        const TorsionOutcome torsion =
            torsionValues(section.meshRings(), mesh, {},
                          {section.meshOrigin, section.chords() ? &section.values : nullptr},
                          options.forces.has_value());
        if (!torsion.note.empty())
            err << kProgram << torsion.note << '\n';
        std::optional<stress::StressResult> stresses;
        if (options.forces && !section.materials)
            stresses = stressesOf(section, torsion, options);
        std::string result = report(options, section.values, section.check, torsion, separator);
        if (shape)
            result = withShape(result, options.format, *shape, *section.drawing, separator);
        else if (section.drawing)
            result = withDrawing(result, options.format, *section.drawing, separator);
        if (stresses)
            result = withStresses(result, options.format, *stresses, separator);
        if (section.composite)
            result = withComposite(result, options.format, *section.composite, *section.materials,
                                   separator);
        if (section.compositePlastic)
            result =
                withCompositePlastic(result, options.format, *section.compositePlastic, separator);
        std::optional<stress::CompositeStress> compositeStresses;
        if (section.materials) {
            // The fields only where the forces need them: the mesh is made once either way.
            torsion::SectionFields fields;
            if (const auto fem =
                    compositeFem(section, options, err, options.forces ? &fields : nullptr))
                result = withCompositeFem(result, options.format, *fem, separator);
            if (options.forces) {
                compositeStresses = compositeStressesOf(section, fields, options);
                result = withCompositeStresses(result, options.format, *compositeStresses,
                                               *section.materials, separator);
            }
        }
        OutputFiles files;
        for (const auto &[path, kind] : stressPictureFiles(options))
            files.add(path, section.materials
                                ? compositeStressPicture(rings, *section.materials,
                                                         *compositeStresses, kind, '.')
                                : stressPicture(rings, *stresses, kind, '.'));
        if (!options.svgPath.empty() && options.svgPath != "-")
            files.add(options.svgPath, sectionSvg(rings, section.values));
        if (!options.dxfPath.empty())
            files.add(options.dxfPath,
                      dxfDrawingText(section.bulgeRings, section.values, section.insunits));
        if (const auto failure = files.write()) {
            err << kProgram << *failure << '\n';
            return kNoSection;
        }
        // The picture takes the place of the report, which would spoil it.
        if (options.svgPath == "-")
            out << sectionSvg(rings, section.values);
        else
            out << result;
    } catch (const DxfError &error) {
        for (const std::string &fault : error.faults())
            err << kProgram << source << ": " << fault << '\n';
        if (!error.note().empty())
            err << kProgram << source << ": " << error.note() << '\n';
        return kNoSection;
    } catch (const SectionError &error) {
        err << kProgram << error.located(source) << '\n';
        return kNoSection;
    }
    return kSuccess;
}

// Everything that reads and writes; runWerte adds what may fail anywhere.
int runChecked(const std::vector<std::string> &arguments, std::istream &in, std::ostream &out,
               std::ostream &err, char separator)
{
    Options options;
    std::optional<ShapeDimensions> shape;
    try {
        options = parseOptions(arguments);
        if (!options.shape.empty()) {
            shape = parseShape(options.shape);
            // A shape that cannot be built is a wrong value of its option as well.
            shapeRings(*shape);
        }
    } catch (const SectionError &error) {
        const std::string where = shape ? "--shape " + shape->kind + ": " : "";
        err << kProgram << where << error.what() << "\nTry 'n-eck-werte "
            << (options.shape.empty() ? "--help" : "--shape-help") << "'.\n";
        return kUsage;
    }
    if (options.help) {
        out << helpText();
        return kSuccess;
    }
    if (options.shapeHelp) {
        out << shapeHelpText();
        return kSuccess;
    }
    if (options.version) {
        out << kVersion;
        return kSuccess;
    }

    if (shape)
        return writeSection([&] { return shapeSection(*shape, options); }, options,
                            "--shape " + shape->kind, &*shape, out, err, separator);

    const bool fromStandardInput = options.input.empty() || options.input == "-";
    const std::string source = fromStandardInput ? "<stdin>" : escapedName(options.input);
    std::ifstream file;
    if (!fromStandardInput) {
        file.open(options.input, std::ios::binary);
        if (!file) {
            err << kProgram << "cannot open '" << source << "': " << std::strerror(errno) << '\n';
            return kNoSection;
        }
    }
    std::istream &stream = fromStandardInput ? in : file;

    // A drawing is read whole; corner text in blocks.
    std::optional<std::string> drawingText;
    CornerInput input;
    try {
        const bool named = !fromStandardInput && namedAsDrawing(options.input);
        std::string start = named ? std::string() : readStart(stream);
        if (named || mayBeDrawing(start)) {
            std::string text = readRest(stream, std::move(start));
            if (named || looksLikeDxf(text))
                drawingText = std::move(text);
            else
                input = readCorners(text);
        } else {
            input = readCorners(stream, start, expectedSize(options.input, fromStandardInput));
        }
    } catch (const ReadFailure &failure) {
        const char *reason = failure.error() != 0 ? std::strerror(failure.error()) : "read error";
        if (fromStandardInput)
            err << kProgram << "read error on standard input: " << reason << '\n';
        else
            err << kProgram << "cannot read '" << source << "': " << reason << '\n';
        return kNoSection;
    } catch (const SectionError &error) {
        err << kProgram << error.located(source) << '\n';
        return kNoSection;
    }

    return writeSection(
        [&] {
            return drawingText ? drawingSection(*drawingText, options)
                               : cornerSection(input, options, source, err);
        },
        options, source, nullptr, out, err, separator);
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
