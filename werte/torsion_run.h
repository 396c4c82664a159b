// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/corner.h"
#include "werte/torsion/torsion.h"

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// What --mesh asks for: the automatic size, a given element size, or no torsion values.
struct MeshChoice {
    enum class Kind { Automatic, Size, Off };
    Kind kind = Kind::Automatic;
    double size = 0;
};

// The torsion values of the section, or none with the reason as a note for the user.
struct TorsionOutcome {
    std::optional<torsion::Result> result;
    std::string note;
};

// Above this many corners the automatic choice leaves the torsion values out: every corner
// becomes a mesh node, and the mesh would take longer than all other values together.
constexpr std::size_t kMostCornersForAutomaticMesh = 20'000;

// Runs the finite-element analysis for --mesh auto or SIZE. With the automatic size a
// section it cannot handle gives a note and no values; with a size asked for, the same
// reason is an error (WerteError). Never returns a value that is not finite. Throws
// torsion::Cancelled once `stop` asks to stop.
TorsionOutcome torsionValues(const std::vector<Corner> &corners, const MeshChoice &choice,
                             std::stop_token stop = {});

// The same for a section of several rings, a ring inside an odd number of others a hole
// (torsion.h); the corner limit of the automatic choice counts the corners of all rings.
TorsionOutcome torsionValues(const std::vector<std::vector<Corner>> &rings,
                             const MeshChoice &choice, std::stop_token stop = {});
