// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/section_values.h"
#include "section/geometry/bulge_ring.h"

#include <optional>
#include <string>
#include <vector>

// The layers of a written drawing.
inline constexpr const char *kSectionLayer = "SECTION";     // the rings
inline constexpr const char *kCentroidLayer = "CENTROID";   // a point at (ys, zs)
inline constexpr const char *kAxesLayer = "PRINCIPAL_AXES"; // the eta and the zeta axis

// Writes the section as an R2000 DXF drawing with dxflib's writer: each ring a closed
// LWPOLYLINE with its bulges, the centroid a POINT, each principal axis a LINE through the
// centroid, as long as the section's box is wide and high together, all on their own layers;
// $INSUNITS as given. Coordinates and bulges are written as the shortest texts that read
// back as the same doubles.
std::string dxfDrawingText(const std::vector<BulgeRing> &rings, const SectionValues &values,
                           std::optional<int> insunits);

// The same written to a file; false, with errno saying why, when the file cannot be opened,
// written in full or closed.
bool writeDxfDrawing(const std::string &path, const std::vector<BulgeRing> &rings,
                     const SectionValues &values, std::optional<int> insunits);
