// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/ring_materials.h"
#include "section/read/dxf_entities.h"
#include "section/read/outline_chain.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

// A material given to the rings of a drawing's layer (--material LAYER=NAME,E=...).
struct LayerMaterial {
    std::string layer;
    Material material;
};

// What the layers give each ring of a drawing: the index of its layer's material among the
// distinct materials, or kNoMaterial where its layer has none (the layer of a ring is that of
// the entity its first edge comes from).
inline constexpr std::size_t kNoMaterial = std::numeric_limits<std::size_t>::max();
struct LayerFill {
    std::vector<Material> materials; // distinct by name, in the order given
    std::vector<std::size_t> declared;
    bool several() const;
};
LayerFill layerFillOf(const std::vector<DrawingRing> &rings, const std::vector<DxfSource> &sources,
                      const std::vector<LayerMaterial> &materials);

// The contact check of a drawing whose layers give rings of several materials, by the rule of
// material_nesting.h: rings of one material and rings of no material must not touch; rings
// of two materials may, but neither may reach into the other. Outlines closer than
// `contactTolerance` touch; for the test of reaching in, arcs are taken as chords within
// `chordTolerance`. A fault, or "" where there is none.
std::string materialContactFault(const std::vector<DrawingRing> &rings,
                                 const std::vector<DxfSource> &sources, const LayerFill &fill,
                                 double contactTolerance, double chordTolerance);

// What fills each ring: a ring of a material inside a ring of another is an inclusion, inside
// one of the same material a hole; a ring of no material is a hole inside a ring of material
// and material where it lies outside every ring or in a hole, then of the material around
// that hole, or of the default material (E = 1) for an outer ring, which is then added to the
// materials.
RingMaterials drawingRingMaterials(const std::vector<DrawingRing> &rings, const LayerFill &fill,
                                   double tolerance);
