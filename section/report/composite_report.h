// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/composite_values.h"
#include "section/geometry/ring_materials.h"
#include "section/report/report_format.h"

#include <string>

// The composite values added to a report of the given format, after everything else. The keys,
// in csv as they stand and in json inside an object "composite":
//   E_ref                                  the reference modulus
//   EA, ys_E, zs_E                         axial stiffness and the elastic centroid
//   EIy, EIz, EIyz, EIeta, EIzeta, alpha_E the bending stiffnesses and the principal angle
//   A_i, Iy_i, Iz_i, Iyz_i, Ieta_i, Izeta_i the transformed values (stiffness over E_ref)
//   for each material k (1-based, in the order of the parts): material_k_name,
//   material_k_E, material_k_rings (1-based ring numbers joined by spaces), material_k_A,
//   material_k_share_EA, material_k_share_EIy, material_k_share_EIz, material_k_share_EIeta,
//   material_k_share_EIzeta, material_k_Wy_top, material_k_Wy_bottom, material_k_Wz_right,
//   material_k_Wz_left, material_k_Weta, material_k_Wzeta (in json an array "materials" of objects
//   with the keys name, E, rings (an array), A, share_EA, share_EIy, share_EIz, share_EIeta,
//   share_EIzeta, Wy_top, Wy_bottom, Wz_right, Wz_left, Weta, Wzeta). The text gives the same
//   values under the window's symbols, one block for the section and one for each material, named
//   with its rings.
std::string withComposite(const std::string &report, ReportFormat format,
                          const CompositeValues &values, const RingMaterials &materials,
                          char separator);
