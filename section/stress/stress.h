// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/section_values.h"
#include "section/fem/section_fields.h"
#include "section/geometry/rings.h"
#include "section/stress/forces.h"
#include "section/stress/stress_field.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// The stresses of a section under its internal forces, for a linear elastic bar.
//
// Axes as everywhere in the program: y to the right, z upwards, x = y × z out of the section
// towards the viewer. The forces act on the face whose outward normal is +x, each a component
// along or about an axis, right-handed:
//   N   along x, positive in tension;
//   Vy, Vz along y and z, acting through the shear centre, so that they cause no twist;
//   Mx  about the beam axis x, through the shear centre: counter-clockwise as seen from +x
//       (looking at the section as drawn) is positive;
//   My, Mz about the axes through the centroid parallel to y and z. A positive My stretches
//       the fibres above the centroid (z > zs), a positive Mz those left of it (y < ys).
// So N = ∫ σx dA, My = ∫ σx (z − zs) dA, Mz = −∫ σx (y − ys) dA, Vy = ∫ τxy dA,
// Vz = ∫ τxz dA, Mx = ∫ ((y − yM) τxz − (z − zM) τxy) dA; along the bar dMy/dx = Vz and
// dMz/dx = −Vy.
//
// σx is exact, the general formula for any Iyz (D = Iy Iz − Iyz²):
//   σx = N / A + ((My Iz + Mz Iyz) (z − zs) − (Mz Iy + My Iyz) (y − ys)) / D.
// The shear stresses are those of the finite elements (torsion.h): from Mx Saint-Venant's,
// τ = Mx / I_T · (∂ω/∂y − z, ∂ω/∂z + y) with ω and (y, z) about the same pole, and from Vy,
// Vz those of the shear functions, τ = Vy ∇Ψ + Vz ∇Φ, with Poisson's ratio ν = 0. The von
// Mises stress is σv = √(σx² + 3 |τ|²).
namespace stress
{

// σx(y, z) = atCentroid + perY (y − ys) + perZ (z − zs), a plane; σx = 0 on the neutral axis
// (none when perY = perZ = 0).
struct NormalStress {
    double ys = 0, zs = 0;
    double atCentroid = 0, perY = 0, perZ = 0;
    double at(double y, double z) const;
};

// Where a stress takes an extreme value. `corner` is the 1-based number of the section's
// corner (counted over all rings in their order) for σx, whose extremes lie at corners, and 0
// for the others, which lie where the mesh has a node.
struct Extreme {
    double value = 0;
    double y = 0, z = 0;
    std::size_t corner = 0;
};

// The stresses at one point.
struct PointStress {
    double y = 0, z = 0;
    double sigma = 0, tauY = 0, tauZ = 0, tau = 0, mises = 0;
};

struct StressResult {
    Forces forces;
    NormalStress normal;
    Extreme sigmaMin, sigmaMax; // at corners, exact
    Extreme tauMax;             // the largest |τ|
    Extreme misesMax;           // the largest σv
    // An estimate of the error of τ: the largest difference, at any node, between the τ of
    // an element meeting there and their mean, over tauMax (0 where τ is 0 throughout).
    double tauError = 0;
    std::vector<PointStress> points; // one per point asked for, in their order
    StressField field;
};

// A point asked for that is not in the material, with the reason in the program's words:
// "the point (y, z) lies outside the section".
class PointOutside : public std::runtime_error
{
public:
    explicit PointOutside(const std::string &reason) : std::runtime_error(reason) {}
};

// The stresses of the section with the exact values `values` of its `rings` (its corners for
// σx's extremes) under `forces`, at the points `at`. `fields` are the finite-element fields
// of the section (section_fields.h), or nullptr: then τ is 0, which is right only without
// Vy, Vz and Mx, and points are checked against the rings. Throws PointOutside for a point
// outside the material.
StressResult sectionStresses(const SectionValues &values, const Rings &rings,
                             const torsion::SectionFields *fields, const Forces &forces,
                             std::span<const torsion::Point> at = {});

// The shear stress (τxy, τxz) of the finite elements' own field inside element `element`
// at its barycentric point L, in section units: what the stresses are integrated from. For
// the fields of a section of several materials, τ in that element's material.
std::array<double, 2> elementShear(const torsion::SectionFields &fields, const Forces &forces,
                                   std::size_t element, const double (&L)[3]);

} // namespace stress
