// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/section_values.h"
#include "section/fem/section_fields.h"
#include "section/fem/torsion.h"
#include "section/geometry/corner.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// Why the two lists do not make a section, and where, so that the values window can say it
// and mark it in its picture.
struct ListProblem {
    std::string reason; // the words of n-eck-werte's message, without a place
    int row = 0;        // the row it concerns, counted from 1 as the corners are; 0 for none
    // The corners that were read, in order, for the picture; empty when a text is no number.
    std::vector<Corner> corners;
    // Two edges that meet (edge k runs from corner k to corner k + 1, the last one back to
    // corner 0) and where, or a corner that repeats its predecessor.
    std::optional<std::size_t> firstEdge;
    std::optional<std::size_t> secondEdge;
    std::optional<Corner> point;
};

// Everything n-eck-werte reports for the corners of the lists, as its default run computes it
// (the torsion values with the automatic mesh), or the problem that stops it.
struct ListValues {
    std::vector<Corner> corners; // as the values come from: a repeated first corner left out
    SectionValues values;
    std::optional<torsion::Result> torsion;
    // The finite elements' fields behind the torsion values, for the stresses.
    std::shared_ptr<const torsion::SectionFields> fields;
    std::string note;   // why there are no torsion values, when there are none
    int droppedRow = 0; // the row of a last corner that repeats the first, or 0
    std::optional<ListProblem> problem;
};

// The section of the texts of two coordinate lists, row i of `y` and of `z` being corner i
// (the entry lines left out by the caller). Each text is read as the window reads it, with
// `separator` or '.' as the decimal point; then the outline is checked and the values computed
// by n-eck-werte's own functions, so that every value and every reason is the same as that
// program gives for a file with one line per row:
//   "'<text>' is not a number", "'<text>' is out of range", "only one number; a corner needs
//   y and z" (a row that one list lacks), and the reasons of checkOutline and
//   rejectUnrepresentable.
// Throws torsion::Cancelled as soon as `stop` asks to stop; nothing else.
ListValues listValues(const std::vector<std::string> &y, const std::vector<std::string> &z,
                      char separator, std::stop_token stop = {});

// The same in two steps, so that the exact values can be shown before the finite elements
// are done: everything but the torsion values and their note, then those (nothing for lists
// with a problem). Both throw torsion::Cancelled as listValues does.
//
// `outlineKnown`, when given, is called once the outline has passed its checks, with its corners
// and the values that sum over its edges (the area, centroid, moments and bounding box), while the
// plastic values are still to come, so that work that needs no more can start beside them; a
// problem found later still becomes the result's.
using OutlineKnown = std::function<void(const std::vector<Corner> &, const SectionValues &)>;
ListValues exactListValues(const std::vector<std::string> &y, const std::vector<std::string> &z,
                           char separator, std::stop_token stop = {},
                           const OutlineKnown &outlineKnown = {});
void addTorsionValues(ListValues &values, std::stop_token stop = {});
