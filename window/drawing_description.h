// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

// What a screen reader says of the drawing area, which has no text of its own to read.
inline constexpr const char *DrawingName = "Zeichnung";

// The corners drawn, 0 to Anz: "6 Ecken" ("1 Ecke" for one).
std::string DrawingDescription(std::uint16_t Anz, char separator);
// After "Berechnen", also the centroid: "6 Ecken; Schwerpunkt ys=66.6666666666666714;
// zs=59.2592592592592666", the number texts of the result labels.
std::string DrawingDescription(std::uint16_t Anz, double ys, double zs, char separator);
