// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/dxf_drawing.h"

#include "section/check/ring_contact.h"
#include "section/geometry/arc_tolerance.h"
#include "section/text/quoted_text.h"
#include "section/text/value_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace
{

// Turns the text of a DXF drawing into the rings of a section, or throws a DxfError that says what
// keeps it from being one. readDxfDrawing works in stages that rely on those before them: it reads
// the entities, checks that their numbers are finite, measures the extent, scales the tolerances
// by it, chains the pieces into rings, assigns materials and tests for contact last. A stage that
// finds faults throws at once, so one exception holds the faults of one stage. Rings refer to
// entities by index into the drawing's sources, which is how messages name the entity at fault.
std::string faultSummary(const std::vector<std::string> &faults)
{
    // Precondition: at least one fault, as faults[0] is read either way.
    if (faults.size() == 1)
        return faults[0];
    return std::to_string(faults.size()) + " faults in the drawing, the first: " + faults[0];
}

std::vector<std::string> capped(std::vector<std::string> faults)
{
    if (faults.size() > kMaxFaults) {
        // The last place goes to the count of those left out: 25 faults under a limit of 20 become
        // the first 19 and "and 6 more".
        const std::size_t more = faults.size() - (kMaxFaults - 1);
        faults.resize(kMaxFaults - 1);
        faults.push_back("and " + std::to_string(more) + " more");
    }
    return faults;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The box round the pieces' corners.
struct Box {
    // The corners start the wrong way round, so that the first vertex replaces both. Without a
    // vertex the size would be minus infinity, which is why readDxfDrawing turns away an empty
    // drawing first.
    Corner low{kInfinity, kInfinity};
    Corner high{-kInfinity, -kInfinity};

    // The longer side: infinite when it is beyond the largest double.
    double size() const { return std::max(high.y - low.y, high.z - low.z); }
};

// Arcs count by their end points alone: a circle of two vertices (-1, 0) and (1, 0) has a box of
// no height. The size is therefore a scale for the tolerances, not a bound on the outlines.
Box boxOf(const std::vector<DxfPiece> &pieces)
{
    Box box;
    for (const DxfPiece &piece : pieces) {
        for (const BulgeVertex &v : piece.path) {
            box.low = {std::min(box.low.y, v.y), std::min(box.low.z, v.z)};
            box.high = {std::max(box.high.y, v.y), std::max(box.high.z, v.z)};
        }
    }
    return box;
}

// The layers as a message lists them, each quoted, the first few and how many more.
std::string layerList(const std::vector<std::string> &names)
{
    // Twelve layers are listed as ten quoted names "and 2 more"; no layers give "", which
    // readDxfDrawing words as "none".
    constexpr std::size_t kListed = 10;
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < kListed; ++i)
        list += (list.empty() ? "" : ", ") + quotedText(names[i]);
    if (names.size() > kListed)
        list += " and " + std::to_string(names.size() - kListed) + " more";
    return list;
}

// Has to run before boxOf: std::min and std::max there keep the old value when the new one is NaN,
// so a NaN coordinate would pass unnoticed into the rings.
bool finite(const std::vector<DxfPiece> &pieces)
{
    return std::all_of(pieces.begin(), pieces.end(), [](const DxfPiece &piece) {
        return std::all_of(piece.path.begin(), piece.path.end(), [](const BulgeVertex &v) {
            return std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.bulge);
        });
    });
}

} // namespace

// The base class is initialised before the members, so faultSummary reads the whole list before it
// is moved from, and the summary counts the faults that capped leaves out.
DxfError::DxfError(std::vector<std::string> faults, std::string note)
    : SectionError(faultSummary(faults)), faults_(capped(std::move(faults))), note_(std::move(note))
{
}

// Keeps the order of `rings`, so that the ring numbers of a contact found in the result are also
// indices into `rings`.
std::vector<BulgeRing> DxfDrawing::bulgeRings() const
{
    std::vector<BulgeRing> result;
    for (const DrawingRing &ring : rings)
        result.push_back(ring.ring);
    return result;
}

bool looksLikeDxf(std::string_view text)
{
    // Takes the next line that is not blank, without the spaces and tabs around it, and moves `at`
    // to its end. At the end of the text it gives an empty view.
    const auto line = [&](std::size_t &at) {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
            ++at;
        const std::size_t begin = at;
        while (at < text.size() && text[at] != '\n' && text[at] != '\r')
            ++at;
        std::string_view found = text.substr(begin, at - begin);
        while (!found.empty() && (found.back() == ' ' || found.back() == '\t'))
            found.remove_suffix(1);
        return found;
    };
    std::size_t at = 0;
    std::string_view code = line(at);
    // Comments (group 999) may come first.
    while (code == "999") {
        // Passes over the comment's own text, then reads the next group code. At the end of the
        // text that code is empty, which ends the loop.
        line(at);
        code = line(at);
    }
    return code == "0" && line(at) == "SECTION";
}

DxfDrawing readDxfDrawing(std::string_view text, const std::string &layer,
                          const std::vector<LayerMaterial> &materials)
{
    DxfEntities entities;
    try {
        entities = readDxfEntities(text, layer);
    } catch (const std::bad_alloc &) {
        // dxflib reserves what a polyline's vertex count asks for.
        throw DxfError({"the drawing asks for more memory than there is (a polyline's vertex "
                        "count, say)"});
    }
    // Asked before the faults, so that a text that is no drawing gets this one message.
    if (!entities.understood)
        throw DxfError({"the text is no ASCII DXF drawing (no ENTITIES section or no EOF)"});
    const std::string layers = layerList(entities.layers);
    // A drawing read whole whose faults may lie on layers other than the section's (the
    // centroid and the axes that --dxf writes beside the rings, say).
    const std::string layerNote =
        layer.empty() && entities.layers.size() > 1
            ? "note: the drawing has the layers " + layers + "; --layer NAME takes one alone"
            : std::string();
    // Comes before the test for no pieces: where faulty entities are all there is, their faults
    // say more than "no outline" would.
    if (!entities.faults.empty())
        throw DxfError(entities.faults, layerNote);
    if (entities.pieces.empty()) {
        if (layer.empty())
            throw DxfError({"the drawing has no outline"});
        throw DxfError({"no outline on layer " + quotedText(layer) + "; the drawing's layers: " +
                        (layers.empty() ? std::string("none") : layers)});
    }
    if (!finite(entities.pieces))
        throw DxfError({"the drawing holds coordinates beyond the range of a double"});

    const Box box = boxOf(entities.pieces);
    const double size = box.size();
    // Finite coordinates can still lie too far apart: from -1e308 to 1e308 is 2e308, which
    // overflows to infinity and would make the tolerances infinite too.
    if (!std::isfinite(size))
        throw DxfError({"the drawing is out of range: its extent from " + pointText(box.low) +
                        " to " + pointText(box.high) + " is beyond the largest double"});

    DxfDrawing drawing;
    // Scaled by the size, so that a drawing is judged alike in metres and in millimetres. For a
    // size of 200, ends within 2e-4 are joined, those within 2 are reported as a gap, and outlines
    // within 2e-7 touch.
    drawing.joinTolerance = kJoinTolerance * size;
    drawing.contactTolerance = kContactTolerance * size;
    ChainedOutlines chained = chainOutlines(entities, drawing.joinTolerance, kGapReach * size);
    if (!chained.faults.empty())
        throw DxfError(chained.faults, layerNote);
    drawing.rings = std::move(chained.rings);
    drawing.sources = entities.sources;
    drawing.insunits = entities.insunits;

    if (!materials.empty()) {
        drawing.fill = layerFillOf(drawing.rings, drawing.sources, materials);
        std::vector<std::string> faults;
        for (std::size_t k = 0; k < materials.size(); ++k) {
            bool found = false;
            // A ring counts for the layer of its first edge, as in layerFillOf. A layer that
            // supplies only later edges of rings is therefore reported as having no outline.
            for (const DrawingRing &ring : drawing.rings)
                found =
                    found || drawing.sources[ring.edgeSources.front()].layer == materials[k].layer;
            if (!found)
                faults.push_back("no outline on layer " + quotedText(materials[k].layer) +
                                 " of --material");
        }
        if (!faults.empty())
            throw DxfError(faults, layerNote);
    }
    // Only rings of two materials may touch, so the stricter test below, which forbids contact
    // between any rings, serves drawings with one material or none.
    if (drawing.fill.several()) {
        // The chords of the overlap test lie within the default tolerance of their arcs.
        const std::string fault =
            materialContactFault(drawing.rings, drawing.sources, drawing.fill,
                                 drawing.contactTolerance, defaultArcTolerance(size));
        if (!fault.empty())
            throw DxfError({fault}, layerNote);
        return drawing;
    }
    const auto contact = findRingContact(drawing.bulgeRings(), drawing.contactTolerance);
    if (contact) {
        // The contact names a ring and an edge of it; edgeSources leads from that edge to the
        // entity it was drawn by.
        const auto &first =
            drawing.sources[drawing.rings[contact->firstRing].edgeSources[contact->firstEdge]];
        const auto &second =
            drawing.sources[drawing.rings[contact->secondRing].edgeSources[contact->secondEdge]];
        // Both references point into drawing.sources, so equal addresses mean the same entity,
        // which is then named once.
        const bool oneEntity = &first == &second;
        throw DxfError({"the outlines cross or touch at " + pointText(contact->point) + ": " +
                        (oneEntity ? describe(first) + " meets itself"
                                   : describe(first) + " and " + describe(second))},
                       layerNote);
    }
    return drawing;
}

std::string unitName(int insunits)
{
    // The position is the $INSUNITS value, so the order must stay as it is: 4 gives "millimetres".
    static const char *const names[] = {"unitless",
                                        "inches",
                                        "feet",
                                        "miles",
                                        "millimetres",
                                        "centimetres",
                                        "metres",
                                        "kilometres",
                                        "microinches",
                                        "mils",
                                        "yards",
                                        "angstroms",
                                        "nanometres",
                                        "microns",
                                        "decimetres",
                                        "decametres",
                                        "hectometres",
                                        "gigametres",
                                        "astronomical units",
                                        "light years",
                                        "parsecs",
                                        "US survey feet",
                                        "US survey inches",
                                        "US survey yards",
                                        "US survey miles"};
    // The table holds the values 0 to 24; the size is cast to int so that the comparison with a
    // negative value stays signed.
    if (insunits < 0 || insunits >= static_cast<int>(std::size(names)))
        return "";
    return names[insunits];
}
