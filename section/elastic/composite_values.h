// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/section_values.h"
#include "section/geometry/bulge_ring.h"
#include "section/geometry/ring_materials.h"
#include "section/geometry/rings.h"

#include <cstddef>
#include <vector>

// The elastic values of a section of several materials, each ring's integrals weighted with
// its material's modulus less that of what it replaces (RingMaterials::weight). The axes are
// those of SectionValues, through the elastic centroid, the E-weighted one.
//
// The transformed ("ideelle") section is the section with every material's area scaled by
// E_m / E_ref; its values times E_ref are the stiffnesses. A section whose materials all have
// the modulus E_ref transforms into itself: its transformed values are exactly those of
// sectionValues() and its stiffnesses exactly those times E_ref.

// What one material contributes.
struct MaterialPart {
    std::size_t material = 0;       // index into RingMaterials::materials
    std::vector<std::size_t> rings; // the rings it fills, 0-based, in order
    double A = 0;                   // its own area, the rings it fills less what they enclose
    double shareEA = 0;             // E_m A_m / EA
    // E_m times its moments about the axes through the elastic centroid, over the section's:
    // the shares of EIy, EIz, EIeta and EIzeta.
    double shareEIy = 0;
    double shareEIz = 0;
    double shareEIeta = 0;
    double shareEIzeta = 0;
    // The section moduli at its extreme fibres: the bending stress there is the moment over
    // the modulus. E_ref / E_m times the transformed moment over the distance from the
    // elastic centroid to the farthest point of its rings: WyTop to the highest (z), WyBottom
    // to the lowest, WzRight to the one farthest right (y), WzLeft to the one farthest left,
    // Weta and Wzeta to the farthest either side of the eta axis (in zeta) and of the zeta
    // axis (in eta). The farthest point of a ring counts even where an inclusion covers it.
    // As for SectionValues, My / WyTop is the stress at the top, -My / WyBottom that at the
    // bottom; a material that does not reach across the axis has a negative modulus on the
    // side it does not reach.
    double WyTop = 0;
    double WyBottom = 0;
    double WzRight = 0;
    double WzLeft = 0;
    double Weta = 0;
    double Wzeta = 0;
    // Its extents, the box around its rings.
    double yMin = 0;
    double yMax = 0;
    double zMin = 0;
    double zMax = 0;
};

struct CompositeValues {
    double referenceE = 1; // E_ref, the modulus the transformed values are referred to
    // The stiffnesses: EA = integral of E dA, EIy = that of E (z - zs)^2, EIz = that of
    // E (y - ys)^2, EIyz = that of E (y - ys)(z - zs), EIeta >= EIzeta the principal ones.
    double EA = 0;
    double EIy = 0;
    double EIz = 0;
    double EIyz = 0;
    double EIeta = 0;
    double EIzeta = 0;
    // The elastic centroid, the integral of E y dA over EA and so on.
    double ys = 0;
    double zs = 0;
    // The angle in degrees from the y axis to the eta axis of the weighted section, as
    // SectionValues::alpha.
    double alpha = 0;
    // The transformed values: each stiffness over E_ref.
    double Ai = 0;
    double Iyi = 0;
    double Izi = 0;
    double Iyzi = 0;
    double Ietai = 0;
    double Izetai = 0;
    // The section's own area (every material counted once, holes left out) and extents.
    double A = 0;
    double yMin = 0;
    double yMax = 0;
    double zMin = 0;
    double zMax = 0;
    // One part for each material that fills a ring, in the order of the materials.
    std::vector<MaterialPart> parts;
};

// The values of a polygonal section. Preconditions: materials.inside and materials.parent
// hold one entry for each ring, referenceE > 0, at least three finite corners in each ring,
// the rings as a checked section has them, EA > 0.
CompositeValues compositeValues(const Rings &rings, const RingMaterials &materials,
                                double referenceE);

// The same for rings with arcs, each arc exact (arc_section.h).
CompositeValues compositeValues(const std::vector<BulgeRing> &rings, const RingMaterials &materials,
                                double referenceE);
