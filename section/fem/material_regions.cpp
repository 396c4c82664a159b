// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/fem/material_regions.h"

#include <algorithm>

namespace torsion
{
namespace
{

// Works on a copy, so the section's own ring keeps its direction. A positive signed area counts as
// counter-clockwise.
Ring turned(const Ring &ring, bool counterClockwise)
{
    Ring out = ring;
    if ((twiceSignedArea(out) > 0) != counterClockwise)
        std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

std::vector<PreparedSection> materialRegions(const PreparedSection &section,
                                             const RingMaterials &materials)
{
    const std::size_t n = section.rings.size();
    std::vector<PreparedSection> regions;
    for (std::size_t m = 0; m < materials.materials.size(); ++m) {
        PreparedSection region;
        region.origin = section.origin;
        region.scale = section.scale;
        for (std::size_t r = 0; r < n; ++r) {
            if (materials.inside[r] != m)
                continue;
            // A ring can enter two regions. With ring 1 of material 1 inside ring 0 of material 0,
            // the first region holds ring 0 and ring 1 turned clockwise, the second ring 1 turned
            // counter-clockwise.
            region.rings.push_back(turned(section.rings[r], true));
            for (std::size_t c = 0; c < n; ++c) {
                if (materials.parent[c] == r)
                    region.rings.push_back(turned(section.rings[c], false));
            }
        }
        // A material that fills no ring is left out, so an index into the result need not be a
        // material index.
        if (!region.rings.empty())
            regions.push_back(std::move(region));
    }
    return regions;
}

// Faces are appended region by region, without merging those on a shared edge.
std::vector<ThinFace> thinFaces(std::span<const PreparedSection> regions, double limit)
{
    std::vector<ThinFace> faces;
    for (const PreparedSection &region : regions) {
        const std::vector<ThinFace> found = thinFaces(region, limit);
        faces.insert(faces.end(), found.begin(), found.end());
    }
    return faces;
}

} // namespace torsion
