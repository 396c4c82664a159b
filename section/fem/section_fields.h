// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/mesh.h"
#include "section/fem/torsion_values.h"

#include <cstddef>
#include <stop_token>
#include <vector>

// The fields behind the values of torsion.h, on the finest mesh the analysis made: what the
// stresses of a section under its internal forces are made of.
namespace torsion
{

// Everything in the mesh's unit coordinates (section_rings.h): a section point p is
// origin + scale · q for a node q, so that a section far from the origin keeps its digits.
//   omega: the warping function ω for a unit twist, with the centroid as its pole; the
//          torsion stresses are τ = G θ' (∂ω/∂y − (z − zc), ∂ω/∂z + (y − yc)) for any pole,
//          as long as ω and the term (−z, y) are taken about the same point.
//   psi, phi: the shear functions Ψ and Φ for a unit force along y and along z through the
//          shear centre (ν = 0): τ = ∇Ψ and τ = ∇Φ, whose resultants are (1, 0) and (0, 1).
//   I_T:   the torsion constant of this mesh, so that Mx / I_T is G θ'.
// In section units a length scales by `scale`: ω by scale², Ψ and Φ by 1 / scale (for a unit
// force), I_T by scale⁴, a stress from Mx by 1 / scale³ and one from Vy, Vz by 1 / scale².
struct SectionFields {
    Point origin{0, 0};
    double scale = 1;
    std::vector<Point> nodes;
    std::vector<Element> elements;
    Point centroid{0, 0};
    double I_T = 0;
    std::vector<double> omega, psi, phi;
};

// The same analysis and values as analyse() of torsion.h, with the fields of the mesh the
// values come from in `fields`. On an exception `fields` is left as it was.
Result analyse(const std::vector<Ring> &rings, const Options &options, SectionFields &fields,
               std::stop_token stop = {});

} // namespace torsion
