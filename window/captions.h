// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "analysis/section_properties.h"
#include "analysis/vertex_check.h"

#include <string>

// The texts of the window's result labels: the symbols, and the results after them as number
// texts with the window's decimal separator.

// As the window is created.
inline constexpr const char *kCaptionArea = "A=";
inline constexpr const char *kCaptionYs = "ys=";
inline constexpr const char *kCaptionZs = "zs=";
inline constexpr const char *kCaptionIy = "Iy=";
inline constexpr const char *kCaptionIz = "Iz=";
inline constexpr const char *kCaptionIyz = "Iyz=";
inline constexpr const char *kCaptionAlpha = "\u03b1=";
inline constexpr const char *kCaptionPrincipalAtStart = "I   =";
// As a computation leaves them: one blank less before the sign.
inline constexpr const char *kCaptionPrincipal = "I  =";

// What a complete check shows: Label3 (the scale) and Label8 ("Iyz= " and the corner count).
struct CheckCaptions {
    std::string scale;
    std::string cornerCount;
};
CheckCaptions checkCaptions(const CheckState &state, char separator);

// What the computation writes, in the order the window writes them.
struct SectionCaptions {
    std::string Label2; // "A=" and the area
    std::string Label4; // "ys=" and the centroid's y
    std::string Label5; // "zs=" and the centroid's z
};
SectionCaptions sectionCaptions(const SectionProperties &properties, char separator);
