// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/fem/composite_torsion.h"
#include "section/geometry/ring_materials.h"
#include "section/report/report_format.h"
#include "section/stress/composite_stress.h"

#include <string>

// The finite-element values of a section of several materials added to a report of the given
// format, after everything else. The keys, in csv as they stand and in json inside an object
// "composite_fem":
//   GIT, EIw, yM, zM, GAs_y, GAs_z      G·I_T, E·I_w, the shear centre, the shear stiffnesses
//   GIT_error, EIw_error, yM_error, zM_error, GAs_y_error, GAs_z_error
//                                       their estimated errors, as those of torsion.h
//   elements, mesh_size                 the mesh the values come from
std::string withCompositeFem(const std::string &report, ReportFormat format,
                             const torsion::CompositeResult &values, char separator);

// The stresses of a section of several materials added the same way; the keys, in json
// inside an object "composite_stresses":
//   force_N, force_Vy, force_Vz, force_Mx, force_My, force_Mz     the forces
//   strain_centroid, strain_per_y, strain_per_z   ε = strain_centroid + strain_per_y (y − ys)
//                                                 + strain_per_z (z − zs), σx = E ε
//   tau_error                                     as that of stress_report.h
//   for each material k (1-based, in the order of CompositeStress::materials, which is that
//   of the composite values' parts, so that k names the same material as material_k_name
//   there): material_k_sigma_min, material_k_sigma_min_corner, material_k_sigma_min_y,
//   material_k_sigma_min_z, the same for sigma_max, material_k_tau_max, material_k_tau_max_y,
//   material_k_tau_max_z, and the same for mises_max (in json an array "materials" of
//   objects with the name and these keys without the prefix);
//   for each row k of the points (a point on the boundary of two materials has one for each):
//   point_k_at (the number of the point asked for), point_k_y, point_k_z, point_k_material
//   (its k above), point_k_sigma, point_k_tau_y, point_k_tau_z, point_k_tau, point_k_mises
//   (in json an array "points" of objects with these keys without the prefix).
std::string withCompositeStresses(const std::string &report, ReportFormat format,
                                  const stress::CompositeStress &stresses,
                                  const RingMaterials &materials, char separator);
