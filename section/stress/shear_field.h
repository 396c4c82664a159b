// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/section_fields.h"
#include "section/stress/forces.h"
#include "section/stress/stress_field.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// The pieces of the stresses that come from the finite elements' fields, shared by the
// section of one material (stress.h) and that of several (composite_stress.h).
namespace stress
{

// The nodes of `fields` in section coordinates and τ at each, the mean of the elements that
// meet there, in `field` (its elements those of `fields`; sigma and mises left empty). Returns
// the largest difference, at any node, between the τ of an element meeting there and their
// mean: tauError before it is taken over the largest |τ|.
double shearField(const torsion::SectionFields &fields, const Forces &forces, StressField &field);

// σv = √(σx² + 3 τ²).
double misesOf(double sigma, double tau);

// The unit point of a point in section coordinates.
torsion::Point unitPoint(const torsion::SectionFields &fields, torsion::Point p);

// An element that holds a unit point and the point's barycentric coordinates in it. A point
// on an edge, within rounding, lies in every element that has it.
struct Location {
    std::size_t element;
    double L[3];
};
std::optional<Location> locate(const torsion::SectionFields &fields, torsion::Point q);
std::vector<Location> locateAll(const torsion::SectionFields &fields, torsion::Point q);

// elementShear() of stress.h.
std::array<double, 2> shearInElement(const torsion::SectionFields &fields, const Forces &forces,
                                     std::size_t element, const double (&L)[3]);

// (τxy, τxz) of the nodal field at a location in an element of the field's mesh.
std::array<double, 2> fieldShear(const StressField &field, const Location &at);

} // namespace stress
