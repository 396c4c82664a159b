// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/ring_materials.h"
#include "section/read/corner_text.h"

#include <cstddef>
#include <string>
#include <vector>

// What the comment lines of corner text say fills each ring, before the nesting is known.
// "# material NAME E=... nu=... fy=..." before a ring gives it and every later ring that
// names none that material; "# hole" makes the ring after it a hole. A ring before any
// material line is of the default material (E = 1, nu = 0, no fy). A material named again
// with the same values is the same material.
struct RingFill {
    std::vector<Material> materials; // the default one, or those named, in their order
    // For each ring: an index into `materials`, or RingMaterials::kHole for "# hole".
    std::vector<std::size_t> declared;
    bool named = false; // whether a material line was given
    // "note: material 'NAME' gives no nu; 0 is taken", on the line of the material.
    std::vector<SectionError> notes;

    // Whether rings of more than one material are declared.
    bool several() const;
};

// Throws SectionError on the line of the comment at fault: the reasons of readMaterial
// (material_text.h), "material '<name>' is named twice with different values (line <l>)".
RingFill ringFillOf(const std::vector<RingComment> &comments, std::size_t rings);

// The names of the materials that the comment lines of a text name, each once, in their
// order, as far as the comments can be read; the window refuses a text that names several.
std::vector<std::string> materialNames(std::string_view text);
