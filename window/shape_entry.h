// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/section_file.h"

#include "section/shapes/standard_shape.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the dialog "Neu aus Profil" knows of the standard shapes, in the window's German and
// without Qt: each form of shapeForms() with its name and an example, the dimensions as typed
// read into a shape, and the shape's outline as the two lists take it.

// The form at `index` of shapeForms(), with its German name ("I-Profil"), the label of each key
// ("tw (Stegdicke)") and the dimensions of a common section of it as an example.
struct ShapeFormText {
    std::string name;
    std::vector<std::string> labels;
    std::vector<double> example;
};
const ShapeFormText &shapeFormText(std::size_t index);

// The dimensions typed for form `index`, one text per key in its order, numbers with '.' or
// `separator`. Either the shape with its rings, or the reason it is none, in German with
// `separator` in its numbers: "Das Feld tw ist leer.", "„7x“ ist keine Zahl (tw).",
// "r = 80 ist zu groß: r muss kleiner sein als (b - tw) / 2 = 71,45.", and so on.
struct ShapeEntry {
    std::optional<ShapeDimensions> shape;
    std::vector<BulgeRing> rings;
    std::string problem;
};
ShapeEntry readShapeEntry(std::size_t index, const std::vector<std::string> &texts, char separator);

// The example's texts, with `separator`.
std::vector<std::string> exampleTexts(std::size_t index, char separator);

// The outline of a shape of one ring as the lists take it: its corners, the arcs as chords within
// a millionth of its size (as a drawing opens), each number the shortest text that reads back as
// the same double, with `separator`. A hollow section is refused as a drawing with holes is:
//   "Das Profil enthält 2 Umrisse, davon 1 Loch; das Fenster rechnet mit einem Umriss,
//    n-eck-werte berechnet es: n-eck-werte --shape rohr:d=100,t=5"
struct ShapeLists {
    std::optional<SectionLists> lists;
    std::string refusal;
};
ShapeLists shapeLists(const ShapeDimensions &shape, const std::vector<BulgeRing> &rings,
                      char separator);
