// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/bulge_ring.h"
#include "section/geometry/corner.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An entity of a drawing as the messages name it: its type, layer and handle as the file
// writes them (the handle empty when the file has none) and its first point.
struct DxfSource {
    std::string type;
    std::string layer;
    std::string handle;
    Corner at;
};

// "LWPOLYLINE 2F on layer '0'": the type and the handle with their control bytes as \xNN and
// cut after 40 bytes, the layer as quotedText gives it.
std::string describe(const DxfSource &source);

// A piece of outline from one entity, in drawing coordinates (y = x, z = y of the drawing):
// a closed ring (a closed polyline, a circle) or an open path (a line, an arc, an open
// polyline) whose corners carry the bulges of the edges that start there; the last corner
// of an open path has bulge 0.
struct DxfPiece {
    std::vector<BulgeVertex> path;
    bool closed = false;
    std::size_t source = 0;
};

// What a drawing's model space holds on the layers taken: the pieces of outline, the
// entities that cannot bound a section (each a message naming it), and the drawing's unit.
struct DxfEntities {
    bool understood = false; // the text has the sections of a DXF drawing
    std::vector<DxfSource> sources;
    std::vector<DxfPiece> pieces;
    std::vector<std::string> faults;
    std::optional<int> insunits;     // $INSUNITS, when the header has it
    std::vector<std::string> layers; // every layer that model-space entities lie on, in order
};

// Reads an ASCII DXF text with dxflib. `layer` empty takes every layer, otherwise the one of
// that name (compared without case, as CAD programs do). Entities of blocks and of paper
// space are not part of the section and are left alone. The groups an entity of the section
// is read from are checked as the file writes them (group_value.h): each one that is no
// number, and an LWPOLYLINE's vertex count that is not its count of vertices, is a fault
//   "<entity> at (y, z): group 10 (x): 'nan' is not a number",
// and the entity is not taken. An ARC of equal start and end angles is a full turn, a closed
// piece of two half circles. A count that would have dxflib make room for more things than
// the text could hold stops the reading with that fault alone.
DxfEntities readDxfEntities(std::string_view text, const std::string &layer);
