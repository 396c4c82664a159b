// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/bulge_ring.h"
#include "section/text/section_error.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Standard cross-sections given by their dimensions, as an engineer reads them from a table:
// rolled I, channel, T, angle and Z sections with their root radii, rectangles, circles and
// hollow sections. Each becomes rings of straight edges and exact quarter-circle arcs, placed
// with the middle of its bounding box at the origin, y to the right and z upwards.

// One way of giving a kind: its name as the command line writes it, the keys in the order
// they are listed, and a sketch in words of where the section lies.
struct ShapeForm {
    std::string_view kind;
    std::vector<std::string_view> keys;
    std::string_view sketch;
};

// Every form, in the order --shape-help lists them. The I has two: equal flanges
// (h, b, tw, tf, r) and unequal ones (h, bo, tfo, bu, tfu, tw, r).
const std::vector<ShapeForm> &shapeForms();

// A kind with its dimensions in its form's key order, every length in the user's unit.
struct ShapeDimensions {
    std::string kind;
    std::vector<std::pair<std::string, double>> values;

    // The value of `key`; precondition: the key is one of the values.
    double operator[](std::string_view key) const;
};

// The dimensions as the command line writes them: "i:h=300,b=150,tw=7.1,tf=10.7,r=15", each
// number the shortest text that reads back as the same double.
std::string shapeText(const ShapeDimensions &shape);

// Why a shape cannot be built: the dimension (or sum of dimensions) named by `key`, its value,
// and for dimensions that do not fit together the bound it breaks, as a formula of the keys.
struct ShapeFault {
    enum class Kind {
        NotPositive, // a length that is 0 or negative
        Negative,    // a radius below 0 (0 is a sharp corner)
        NotBelow,    // a thickness that leaves no room: tf >= h / 2, t >= d / 2
        NoRoom,      // a radius too large to fit beside its neighbours
    };
    Kind kind;
    std::string key;
    double value;
    std::string boundName; // "h / 2", "(b - tw) / 2"; empty for the first two kinds
    double bound = 0;
};

// The fault in the report's English:
//   "h = -1 must be above 0", "r = -1 must not be negative",
//   "tf = 160 must be less than h / 2 = 150",
//   "r = 80 is too large to fit: it must be less than (b - tw) / 2 = 71.45".
std::string faultText(const ShapeFault &fault);

class ShapeError : public SectionError
{
public:
    explicit ShapeError(ShapeFault fault) : SectionError(faultText(fault)), fault_(std::move(fault))
    {
    }
    const ShapeFault &fault() const { return fault_; }

private:
    ShapeFault fault_;
};

// The rings of the section: the outline counter-clockwise first, then the hole of a hollow
// section clockwise. Every corner lies where the dimensions put it, each coordinate computed in
// 80 bits and rounded once; a rounded corner is a quarter circle (bulge tan(pi / 8)) between the
// two points at the radius's distance from it. Throws ShapeError for the first dimension, in key
// order, that is out of range, then for the first that does not fit. All bounds are strict, so
// that no edge has length 0.
// Precondition: `shape` holds the keys of one of its kind's forms (as parseShape gives them).
std::vector<BulgeRing> shapeRings(const ShapeDimensions &shape);
