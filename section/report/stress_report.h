// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/report/report_format.h"
#include "section/stress/stress.h"

#include <string>

// The stresses added to a report of the given format, after everything else. The keys, in
// csv as they stand and in json inside an object "stresses":
//   force_N, force_Vy, force_Vz, force_Mx, force_My, force_Mz     the forces
//   sigma_centroid, sigma_per_y, sigma_per_z    σx = sigma_centroid + sigma_per_y (y − ys)
//                                               + sigma_per_z (z − zs)
//   sigma_min, sigma_min_corner, sigma_min_y, sigma_min_z, and the same for sigma_max
//   tau_max, tau_max_y, tau_max_z, mises_max, mises_max_y, mises_max_z
//   tau_error                                   the estimated relative error of τ
//   for each --at point k (1-based): point_k_y, point_k_z, point_k_sigma, point_k_tau_y,
//   point_k_tau_z, point_k_tau, point_k_mises (in json an array "points" of objects with
//   the keys y, z, sigma, tau_y, tau_z, tau, mises).
std::string withStresses(const std::string &report, ReportFormat format,
                         const stress::StressResult &stresses, char separator);
