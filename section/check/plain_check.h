// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/section_values.h"
#include "section/geometry/corner.h"
#include "section/geometry/rings.h"

#include <vector>

// What the textbook computation would have given: one pass of the shoelace sums about the
// origin in plain doubles (every intermediate rounded to 53 bits), and the centroidal moments
// from the parallel axis theorem, Iy = integral of z^2 - A zs^2 and so on.
struct PlainValues {
    double A = 0;
    double ys = 0;
    double zs = 0;
    double Iy = 0;
    double Iz = 0;
    double Iyz = 0;
    bool overflow = false; // a sum went beyond the double range
};

PlainValues plainValues(const std::vector<Corner> &corners);

// The same for several rings, each ring's sums added with the sign that makes its area
// positive, a hole's (holes[r]) negative: the textbook way with holes.
PlainValues plainValues(const Rings &rings, const std::vector<bool> &holes);

// The decimal digits that `plain` has lost against `accurate`: log10 of the difference in
// units of the last place (2^-52 relative) of `scale`, from 0 (within an ulp) up to
// kAllDigits (nothing left, or not a number at all).
inline constexpr double kAllDigits = 15.65; // log10(2^52)
double digitsLost(double plain, double accurate, double scale);

// One quantity of the check: its key and symbol as the reports name it, both values and the
// digits lost; when the plain value is no number (an infinity or NaN), `reason` says why,
// and the reports write no number for it. The scale of ys and zs is the larger of their size and
// the section's radius of gyration in that direction, that of Iyz is sqrt(Iy Iz), since a centroid
// near the origin and a product moment near zero are measured against the section, not against
// zero.
struct CheckRow {
    const char *key;
    const char *symbol;
    double accurate;
    double plain;
    double digitsLost;
    const char *reason = nullptr;
};
std::vector<CheckRow> checkRows(const SectionValues &accurate, const PlainValues &plain);
