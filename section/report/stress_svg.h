// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/corner.h"
#include "section/geometry/rings.h"
#include "section/report/triangle_field.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// How values become colours. Diverging: a blue-white-red map centred on 0, so that the sign
// of a value shows as its hue and equal magnitudes as equal depths (for sigma x). Sequential:
// viridis from the lowest to the highest value (for |tau| and the von Mises stress).
enum class StressScale { Diverging, Sequential };

// A straight line through `point` along `direction` (the neutral axis of sigma x), drawn
// where it crosses the bounding box of the rings.
struct StressLine {
    Corner point;
    Corner direction;
};

// A point marked with a dot and a label (an extreme value, say).
struct StressMarker {
    Corner at;
    std::string label;
};

// The stress vector (tau y, tau z) at a point. The picture draws a sparse selection of the
// arrows it is given, each scaled against the longest one.
struct StressArrow {
    Corner at;
    Corner vector;
};

struct StressPicture {
    StressField field;
    StressScale scale = StressScale::Sequential;
    std::string title; // "\u03c3x", say
    std::string unit;  // the stresses' unit as the colour bar names it
    char separator = '.';
    // The colour bar's ends when given, low and high: the extremes as the caller reports
    // them (sigma x's at its corners, say, which the nodes' values may miss in the last
    // digit). Otherwise the lowest and highest value of the field.
    std::optional<std::array<double, 2>> range;
    std::optional<StressLine> line;
    std::vector<StressMarker> markers;
    std::vector<StressArrow> arrows;
    // The segments where two materials of the section meet, and each material's name at a
    // point inside it; none for one material.
    std::vector<std::array<Corner, 2>> boundaries;
    std::vector<StressMarker> names;
    // Whether a marker's label that would cover an earlier one moves up or down, a line at a
    // time, to the nearest place where it does not.
    bool labelsApart = false;
};

// An SVG picture of the field over the section, to the scale and in the frame of
// svg_drawing.h (y to the right, z upwards, the longer side of the rings' bounding box
// kLongSide units long), with a colour bar to the right of it. Elements, each with its class:
//   path "band"        the part of the section whose values lie in one band, one path per
//                      band, data-low and data-high giving the band's limits; the bands'
//                      limits are the lowest and highest value of the field and the round
//                      numbers between them (0 among them for a field of both signs)
//   path "section"     the rings, unfilled, on top of the bands
//   path "material-boundary"   the boundaries between materials, on top of the rings, where
//                      there are any
//   text "material-name"   each name, centred on its point
//   line "line"        the straight line, where it crosses the bounding box
//   circle "marker", text "marker-label"   each marker and its label
//   path "arrow"       each arrow drawn
//   rect "bar-band"    the colour bar, one rectangle per band from the lowest value at the
//                      bottom to the highest at the top
//   text "bar-low", "bar-high"   the bar's ends: the field's lowest and highest value (or the
//                      range given), in the
//                      shortest digits that read back as that double, `separator` as the
//                      decimal point
//   text "bar-tick"    the band limits between them
//   text "bar-unit"    the title and the unit, above the bar
// A constant field is one band; the bar's two ends then name the same value.
// Throws SectionError when a value is NaN or infinite, when the field has no values or values
// and nodes differ in number, when a triangle names a node that does not exist, when a node,
// an arrow, a marker, a boundary, a name or the line is not finite, when the range is not finite or
// falls, or when the rings hold no corner.
std::string stressSvg(const Rings &rings, const StressPicture &picture);
