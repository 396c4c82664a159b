// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/dxf_materials.h"
#include "section/read/dxf_entities.h"
#include "section/read/outline_chain.h"
#include "section/text/section_error.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A drawing read as a section: its rings (every closed outline; which of them are holes
// follows from their nesting, arc_section.h), the entities they come from, its unit and the
// tolerance its outlines were joined with.
struct DxfDrawing {
    std::vector<DrawingRing> rings;
    std::vector<DxfSource> sources;
    std::optional<int> insunits;
    double joinTolerance = 0;
    double contactTolerance = 0;
    // What the layers' materials give each ring; empty where none was given.
    LayerFill fill;

    std::vector<BulgeRing> bulgeRings() const;
};

// Everything that keeps a drawing from being a section, one message for each thing found
// (at most kMaxFaults of them, the last one then saying how many more there were), and a note
// on what might help ("" for none): for a drawing of several layers read whole, that one layer
// can be taken alone.
class DxfError : public SectionError
{
public:
    explicit DxfError(std::vector<std::string> faults, std::string note = {});
    const std::vector<std::string> &faults() const { return faults_; }
    const std::string &note() const { return note_; }

private:
    std::vector<std::string> faults_;
    std::string note_;
};
inline constexpr std::size_t kMaxFaults = 20;

// The relative tolerances: ends of outlines within kJoinTolerance of the drawing's size are
// joined, ends within kGapReach of it that are not are reported as a gap, and outlines
// within kContactTolerance of each other touch.
inline constexpr double kJoinTolerance = 1e-6;
inline constexpr double kGapReach = 1e-2;
inline constexpr double kContactTolerance = 1e-9;

// Whether a text looks like an ASCII DXF drawing: its first group after any comments (999)
// is "0" then "SECTION".
bool looksLikeDxf(std::string_view text);

// Reads the drawing's outlines on `layer` (empty: on every layer) and checks that they bound
// a section: throws DxfError with every fault found (an entity that cannot bound a section, a
// group it is read from that is no number, an open outline, a gap, outlines that cross or
// touch, an outline without area), or with
//   "the text is no ASCII DXF drawing (no ENTITIES section or no EOF)",
//   "the drawing has no outline" / "no outline on layer '<layer>'; the drawing's layers: ...",
//   "the drawing holds coordinates beyond the range of a double",
//   "the drawing is out of range: its extent from (y, z) to (y, z) is beyond the largest
//    double",
//   "the drawing asks for more memory than there is ...".
// Layers are quoted as quotedText quotes fields; the note lists ten of them at most.
// With `materials` (dxf_materials.h) that give rings of several materials, outlines of two
// different materials may touch, by the rule of materialContactFault; a layer of `materials`
// without an outline is the fault "no outline on layer '<layer>' of --material".
DxfDrawing readDxfDrawing(std::string_view text, const std::string &layer,
                          const std::vector<LayerMaterial> &materials = {});

// The name of a $INSUNITS value: "millimetres", "inches", ...; "unitless" for 0, "" for a
// value that names no unit.
std::string unitName(int insunits);
