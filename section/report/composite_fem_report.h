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

// σx of a section of several materials added the same way; the keys, in json inside an object
// "composite_stresses":
//   strain_centroid, strain_per_y, strain_per_z   ε = strain_centroid + strain_per_y (y − ys)
//                                                 + strain_per_z (z − zs), σx = E ε
//   for each material k (1-based, in the order of CompositeStress::materials):
//   material_k_name, material_k_sigma_min, material_k_sigma_min_corner,
//   material_k_sigma_min_y, material_k_sigma_min_z, and the same for sigma_max (in json an
//   array "materials" of objects with the keys name, sigma_min, sigma_min_corner,
//   sigma_min_y, sigma_min_z, sigma_max, ...).
std::string withCompositeStresses(const std::string &report, ReportFormat format,
                                  const stress::CompositeStress &stresses,
                                  const RingMaterials &materials, char separator);
