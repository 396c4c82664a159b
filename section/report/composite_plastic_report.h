// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/plastic/composite_plastic.h"
#include "section/report/report_format.h"

#include <string>

// The composite plastic values added to a report of the given format, after everything
// else. The keys, in csv as they stand and in json inside an object "composite_plastic":
//   N_pl                                  the plastic normal force, sum of fy A
//   y_pl_f, z_pl_f                        the force-balancing neutral axes parallel to z and y
//   eta_pl_f, zeta_pl_f                   those parallel to zeta and eta, from the elastic
//                                         centroid along the principal coordinates
//   M_pl_y, M_pl_z, M_pl_eta, M_pl_zeta   the plastic moments about them
std::string withCompositePlastic(const std::string &report, ReportFormat format,
                                 const CompositePlasticValues &values, char separator);
