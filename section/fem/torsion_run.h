// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/section_values.h"
#include "section/fem/section_fields.h"
#include "section/fem/thin_walled.h"
#include "section/fem/torsion.h"
#include "section/geometry/rings.h"

#include <cstddef>
#include <memory>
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
    // For a plainly thin-walled open section, the classical values too, with or without the
    // finite elements.
    std::optional<torsion::ThinWalled> thinWalled;
    std::string note;
    // The fields of the finite elements in the caller's coordinates, when they were asked for
    // and the values stand.
    std::shared_ptr<const torsion::SectionFields> fields;
};

// Above this many corners the automatic choice leaves the torsion values out: every corner
// becomes a mesh node, and the mesh would take longer than all other values together.
constexpr std::size_t kMostCornersForAutomaticMesh = 20'000;

// Where the rings came from, when they are not the section itself.
struct MeshedFrom {
    // The rings' corners are measured from this point: a small section far from the origin
    // keeps its chords' digits (its values come back in the caller's coordinates).
    Corner origin{0, 0};
    // The exact values of the section the rings' chords stand for (arcs), or nothing when the
    // rings are the section. With them the chords' own error is added to each estimate: the
    // relative difference of their area and polar moment from the exact ones for I_T, I_w
    // and the shear areas, the shift of the centroid over the half-diagonal for y_M, z_M.
    const SectionValues *exact = nullptr;
};

// Runs the finite-element analysis for --mesh auto or SIZE on every ring of the section. With the
// automatic size a section it cannot handle gives a note and no values; with a size asked for, the
// same reason is an error (SectionError). Never returns a value that is not finite. Throws
// torsion::Cancelled once `stop` asks to stop. With `withFields` the outcome keeps the fields.
TorsionOutcome torsionValues(const Rings &rings, const MeshChoice &choice,
                             std::stop_token stop = {}, const MeshedFrom &from = {},
                             bool withFields = false);
