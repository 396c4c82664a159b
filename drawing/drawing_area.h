// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/types.h"

#include <cstdint>

// The drawing area's own coordinates: one unit per pixel, (0, 0) its lower left pixel and
// (kDrawingAreaSize, kDrawingAreaSize) its upper right one, so it is 401 pixels square. A section
// coordinate divided by the scale MS is its drawing position; the section's y runs along X, its
// z along Y, without flip or offset.
inline constexpr std::int32_t kDrawingAreaSize = 400;

inline constexpr TColor kGroundColor = clWhite; // the cleared area
inline constexpr TColor kOutlineColor = clBlue; // the polygon's edges
inline constexpr TColor kMarkerColor = clRed;   // the centroid's square and leader lines
