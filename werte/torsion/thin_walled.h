// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/torsion/torsion.h"

#include <optional>
#include <vector>

namespace torsion
{

// The classical values of an open thin-walled section, without finite elements.
struct ThinWalled {
    // Σ b t³ / 3 over the walls, each wall's b the mean length of its two faces: the sum of
    // l t³ / 6 over the faces of thickness t (wall_thickness.h) and length l. It misses the
    // free ends and the junctions, an error of the order of t / b.
    double I_T = 0;
};

// The values for a section that is plainly thin-walled and open: one ring, and nine tenths
// of its area in walls at least 50 times longer than thick; nothing for any other.
std::optional<ThinWalled> thinWalledValues(const std::vector<Ring> &rings);

} // namespace torsion
