// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/dxf_materials.h"

#include "section/check/material_nesting.h"
#include "section/check/ring_contact.h"
#include "section/elastic/arc_section.h"
#include "section/geometry/section_box.h"
#include "section/read/material_text.h"
#include "section/text/quoted_text.h"
#include "section/text/value_text.h"

#include <algorithm>

namespace
{

// Links the rings of a drawing to the materials of their layers and works out what fills each
// ring. layerFillOf comes first and gives each ring a declared material or kNoMaterial;
// materialContactFault uses this to decide which rings may touch, and drawingRingMaterials
// combines it with the nesting. The lists they share run parallel to the rings, so an index into
// one serves for all. Contact is measured on the arcs themselves, overlap and nesting on the
// chords from chordsOf.
std::vector<std::vector<Corner>> chordsOf(const std::vector<DrawingRing> &rings, double tolerance)
{
    std::vector<std::vector<Corner>> chords;
    for (const DrawingRing &ring : rings)
        chords.push_back(polygonised(ring.ring, tolerance));
    return chords;
}

} // namespace

bool LayerFill::several() const
{
    // Comparing with the first material found is enough: if any two differ, one of them differs
    // from the first. What counts is what the rings use, so two materials given with rings on only
    // one of their layers are not several.
    std::size_t first = kNoMaterial;
    for (const std::size_t m : declared) {
        if (m == kNoMaterial)
            continue;
        if (first == kNoMaterial)
            first = m;
        else if (m != first)
            return true;
    }
    return false;
}

LayerFill layerFillOf(const std::vector<DrawingRing> &rings, const std::vector<DxfSource> &sources,
                      const std::vector<LayerMaterial> &materials)
{
    LayerFill fill;
    std::vector<std::size_t> ofLayer; // for each of `materials`, its index in fill.materials
    for (const LayerMaterial &given : materials) {
        // The name alone decides, so a later material of a known name adds nothing, even with
        // other properties. Layers given steel, steel and timber lead to two materials and ofLayer
        // = {0, 0, 1}.
        const auto same =
            std::find_if(fill.materials.begin(), fill.materials.end(),
                         [&](const Material &m) { return m.name == given.material.name; });
        // Taken before push_back, which may invalidate `same`. For a new name the distance is the
        // present size, the index the material is about to get.
        ofLayer.push_back(static_cast<std::size_t>(same - fill.materials.begin()));
        if (same == fill.materials.end())
            fill.materials.push_back(given.material);
    }
    for (const DrawingRing &ring : rings) {
        const std::string &layer = sources[ring.edgeSources.front()].layer;
        std::size_t declared = kNoMaterial;
        // Runs to the end without a break, so the last entry wins when a layer is given twice.
        for (std::size_t k = 0; k < materials.size(); ++k) {
            if (materials[k].layer == layer)
                declared = ofLayer[k];
        }
        fill.declared.push_back(declared);
    }
    return fill;
}

std::string materialContactFault(const std::vector<DrawingRing> &rings,
                                 const std::vector<DxfSource> &sources, const LayerFill &fill,
                                 double contactTolerance, double chordTolerance)
{
    // One pass for each material, over its rings together with those of no material. Rings of two
    // different materials never share a pass, so their touching is not reported here. Without
    // materials there would be no pass at all; readDxfDrawing calls this only when several are in
    // use.
    for (std::size_t m = 0; m < fill.materials.size(); ++m) {
        std::vector<std::size_t> chosen;
        std::vector<BulgeRing> part;
        for (std::size_t r = 0; r < rings.size(); ++r) {
            if (fill.declared[r] == m || fill.declared[r] == kNoMaterial) {
                // Leads back from a place in `part` to the ring: with declared = {0, 1, 0} the
                // pass for material 0 has chosen = {0, 2}, so its ring 1 is rings[2].
                chosen.push_back(r);
                part.push_back(rings[r].ring);
            }
        }
        if (const auto contact = findRingContact(part, contactTolerance)) {
            const DrawingRing &first = rings[chosen[contact->firstRing]];
            const DrawingRing &second = rings[chosen[contact->secondRing]];
            const DxfSource &a = sources[first.edgeSources[contact->firstEdge]];
            const DxfSource &b = sources[second.edgeSources[contact->secondEdge]];
            return "the outlines cross or touch at " + pointText(contact->point) + ": " +
                   (&a == &b ? describe(a) + " meets itself" : describe(a) + " and " + describe(b));
        }
    }
    const auto chords = chordsOf(rings, chordTolerance);
    std::vector<SectionBox> boxes;
    for (const auto &ring : chords)
        boxes.push_back(boxAround(ring));
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (std::size_t s = r + 1; s < rings.size(); ++s) {
            const std::size_t a = fill.declared[r];
            const std::size_t b = fill.declared[s];
            // Pairs of one material or with a ring of none were settled above. The comparisons of
            // the boxes are strict, so that boxes which merely share a side still go to
            // findOverlap.
            if (a == b || a == kNoMaterial || b == kNoMaterial || boxes[r].yMax < boxes[s].yMin ||
                boxes[s].yMax < boxes[r].yMin || boxes[r].zMax < boxes[s].zMin ||
                boxes[s].zMax < boxes[r].zMin)
                continue;
            if (const auto overlap = findOverlap(chords[r], chords[s])) {
                const std::string both = describe(sources[rings[r].edgeSources.front()]) + " and " +
                                         describe(sources[rings[s].edgeSources.front()]);
                if (overlap->kind == Overlap::Kind::Same)
                    return "the outlines of " + both + " are the same";
                return "the outlines of " + both + " of different materials " +
                       (overlap->kind == Overlap::Kind::Cross ? "cross at " : "overlap at ") +
                       pointText(overlap->point);
            }
        }
    }
    return "";
}

RingMaterials drawingRingMaterials(const std::vector<DrawingRing> &rings, const LayerFill &fill,
                                   double tolerance)
{
    const auto chords = chordsOf(rings, tolerance);
    const std::size_t count = rings.size();
    std::vector<SectionBox> boxes;
    for (const auto &ring : chords)
        boxes.push_back(boxAround(ring));
    std::vector<std::vector<std::size_t>> around(count);
    for (std::size_t r = 0; r < count; ++r) {
        for (std::size_t other = 0; other < count; ++other) {
            // Collects all rings around r, not just the nearest, for ringTree to find the parent
            // from. The box test spares the costlier ringInside where it cannot hold.
            if (other != r && boxes[r].within(boxes[other]) && ringInside(chords[r], chords[other]))
                around[r].push_back(other);
        }
    }
    RingTree tree = ringTree(around);
    RingMaterials result;
    result.materials = fill.materials;
    result.parent = std::move(tree.parent);
    // Everything starts as a hole, so the branches below that continue without setting a material
    // leave one.
    result.inside.assign(count, RingMaterials::kHole);
    const std::vector<std::size_t> &order = tree.outerFirst;
    std::size_t defaultMaterial = RingMaterials::kHole;
    // Outer rings come first, because what fills a ring depends on result.inside of the rings
    // around it.
    for (const std::size_t r : order) {
        const std::size_t parent = result.parent[r];
        const std::size_t declared = fill.declared[r];
        // Outside all rings counts as a hole, and kOutside must not be used as an index.
        const std::size_t around_ =
            parent == RingMaterials::kOutside ? RingMaterials::kHole : result.inside[parent];
        if (declared != kNoMaterial) {
            // Steel directly inside steel stays a hole. A third steel ring within that hole has
            // kHole around it, which differs from its own material, so it is filled again.
            if (around_ != declared)
                result.inside[r] = declared;
            continue;
        }
        if (parent != RingMaterials::kOutside && around_ != RingMaterials::kHole)
            continue; // a hole in the material around it
        // Material again: that around the hole it lies in, or the default one.
        const std::size_t outer =
            parent == RingMaterials::kOutside ? RingMaterials::kOutside : result.parent[parent];
        // For nested rings 0, 1 and 2 with only ring 0 declared, ring 1 is a hole and ring 2 takes
        // the material of ring 0, its parent's parent.
        if (outer != RingMaterials::kOutside && result.inside[outer] != RingMaterials::kHole) {
            result.inside[r] = result.inside[outer];
            continue;
        }
        // Made when first needed and shared by later rings; kHole marks that it does not exist
        // yet. It goes at the end, so that the declared indices stay valid.
        if (defaultMaterial == RingMaterials::kHole) {
            defaultMaterial = result.materials.size();
            result.materials.push_back(Material{});
        }
        result.inside[r] = defaultMaterial;
    }
    return result;
}
