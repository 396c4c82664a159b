// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/bulge_ring.h"
#include "section/geometry/ring_materials.h"
#include "section/geometry/rings.h"

#include <optional>
#include <vector>

// The plastic values of a section of several materials, each fully yielded at its yield
// stress fy: the axes and moments at which the section carries its plastic resistance.
// They are defined as the one-material values (PlasticValues) with forces in place of areas:
// each ring's integrals are weighted with RingMaterials::weight(r, fy), so that an inclusion
// replaces what it covers.

// The axes the values are measured from: the elastic centroid of the section (ys, zs) and
// the angle alpha in degrees from the y axis to its principal axis eta, as the composite
// elastic values give them.
struct CompositeAxes {
    double ys = 0;
    double zs = 0;
    double alpha = 0;
};

struct CompositePlasticValues {
    // The plastic normal force, the integral of fy dA: the sum of fy_m A_m.
    double Npl = 0;
    // The plastic neutral axes, each balancing the forces, the integral of fy dA on one side
    // equal to that on the other: z = zPl parallel to y, y = yPl parallel to z, and, measured
    // from the elastic centroid along the principal coordinates eta and zeta of the axes
    // given, zeta = zetaPl parallel to eta and eta = etaPl parallel to zeta.
    double yPl = 0;
    double zPl = 0;
    double etaPl = 0;
    double zetaPl = 0;
    // The plastic moments, the integral of fy times the distance from each axis:
    // MplY = integral of fy |z - zPl| dA, MplZ = that of fy |y - yPl|, MplEta that of
    // fy |zeta - zetaPl|, MplZeta that of fy |eta - etaPl|.
    double MplY = 0;
    double MplZ = 0;
    double MplEta = 0;
    double MplZeta = 0;
};

// The plastic values of a checked polygonal section, or nothing when a material that fills
// a ring has no yield stress. Exact for the polygon, as plasticValues(). Preconditions:
// materials.inside and materials.parent hold one entry for each ring, every fy > 0.
// A section whose rings are all of one yield stress fy (or holes) gives exactly the values
// of plasticValues() for the same axes, the moments times fy and N_pl = fy A.
std::optional<CompositePlasticValues> compositePlasticValues(const Rings &rings,
                                                             const RingMaterials &materials,
                                                             const CompositeAxes &axes);

// The same for rings of straight edges and circular arcs, each arc exact (arc_plastic.h).
std::optional<CompositePlasticValues> compositePlasticValues(const std::vector<BulgeRing> &rings,
                                                             const RingMaterials &materials,
                                                             const CompositeAxes &axes);
