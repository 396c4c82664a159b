// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/shapes/standard_shape.h"

#include <string_view>

// The value of --shape: KIND:KEY=VALUE,..., for example "i:h=300,b=150,tw=7.1,tf=10.7,r=15".
// The keys may come in any order; the numbers are read with "." as the decimal point, whatever
// the locale, since "," separates the keys. Returns the dimensions in the form's key order.
// Throws SectionError for a text that names no shape:
//   "'<kind>' is no shape; --shape-help lists them",
//   "shape '<kind>' needs KEY=VALUE after ':'",
//   "'<part>' of shape '<kind>' is no KEY=VALUE",
//   "shape '<kind>' has no key '<key>'; its keys are h, b, tw, tf, r",
//   "key '<key>' of shape '<kind>' is given twice",
//   "'<value>' of key '<key>' is not a number (the decimal point is '.')",
//   "shape '<kind>' needs the key '<key>' (its keys are ...)".
// The dimensions themselves are checked by shapeRings.
ShapeDimensions parseShape(std::string_view text);

// What --shape-help prints: each kind with its keys and its sketch.
std::string shapeHelpText();
