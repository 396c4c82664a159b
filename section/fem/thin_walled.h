// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/torsion_values.h"

#include <optional>
#include <vector>

namespace torsion
{

// The classical values of a thin-walled section, without finite elements.
struct ThinWalled {
    // Open (one ring): Σ b t³ / 3 over the walls, each wall's b the mean length of its two
    // faces: the sum of l t³ / 6 over the faces of thickness t (wall_thickness.h) and length
    // l. It misses the free ends and the junctions, an error of the order of t / b.
    // Closed (one ring with one hole, a single cell): Bredt's 4 Am² / ∮ ds / t, Am the mean
    // of the areas inside the outer and the inner ring, ∮ ds / t the sum of l / (2 t) over
    // the faces; it leaves out the walls' own open share, of the order of (t / b)².
    double I_T = 0;
    bool closed = false;
};

// The values for a section that is plainly thin-walled, open or a single cell: one ring, or
// one ring with one hole, and nine tenths of its area in walls at least 50 times longer than
// thick; nothing for any other.
std::optional<ThinWalled> thinWalledValues(const std::vector<Ring> &rings);

} // namespace torsion
