// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/mesh.h"
#include "section/fem/section_fields.h"
#include "section/fem/section_rings.h"

#include <stop_token>
#include <vector>

// The analysis of torsion.h from the prepared section on, shared by the section of one
// material and that of several (composite_torsion.h).
namespace torsion
{

// The materials of a section of several: where they lie, and for each material its G and E
// over those of a reference material. Empty G and E weigh every element with 1, for a section
// whose materials all have the reference's moduli.
struct MaterialWeights {
    MaterialLayout layout;
    std::vector<double> G, E;
};

// The values of torsion.h for the prepared section, each integral weighted with the
// elements' G and E over the reference's: I_T stands for G·I_T / G_ref, I_w for
// E·I_w / E_ref, A_s for G·A_s / G_ref. Without `materials` exactly analyse()'s.
Result analysePrepared(const PreparedSection &section, const Options &options,
                       SectionFields *fields, std::stop_token stop,
                       const MaterialWeights *materials);

} // namespace torsion
