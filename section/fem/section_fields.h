// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/mesh.h"
#include "section/fem/torsion_values.h"

#include <cstddef>
#include <cstdint>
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
//
// For a section of several materials (composite_torsion.h) the fields are those of the
// weighted equations, every modulus over the reference material's: `material` holds each
// element's material, and G and E its moduli over the reference's (both empty where every
// material has the reference's moduli). I_T then stands for G·I_T / G_ref, so that
// Mx / I_T is G_ref θ', and in material m the stresses are those above times G_m / G_ref:
// τ = G_m θ' (∇ω − (z, −y)) and τ = G_m ∇ψ with the ψ of a unit force. For the shear: with
// g = G_m / G_ref, e = E_m / E_ref and Iy, Iz, Iyz weighted with e (section_constants.h),
// Ψ solves div(g ∇Ψ) = −e (Iy y − Iyz z) / D without flux through the outline, and the
// bar's equilibrium asks div τ = −∂σx/∂x = −E_m Vy (EIy y − EIyz z) / D_E, which in the unit
// coordinates (EIy = E_ref s⁴ Iy, D_E = E_ref² s⁸ D) is div τ = −e Vy (Iy y − Iyz z) /
// (s² D): τ = g Vy ∇Ψ / s², the one-material stress times g. Its resultant is Vy, by
// ∫ τy dA = −∫ y div τ dA with y about the E-weighted centroid.
struct SectionFields {
    Point origin{0, 0};
    double scale = 1;
    std::vector<Point> nodes;
    std::vector<Element> elements;
    Point centroid{0, 0};
    double I_T = 0;
    std::vector<double> omega, psi, phi;
    std::vector<std::uint32_t> material;
    std::vector<double> G, E;

    double gOf(std::size_t element) const { return G.empty() ? 1.0 : G[element]; }
};

// The same analysis and values as analyse() of torsion.h, with the fields of the mesh the
// values come from in `fields`. On an exception `fields` is left as it was.
Result analyse(const std::vector<Ring> &rings, const Options &options, SectionFields &fields,
               std::stop_token stop = {});

} // namespace torsion
