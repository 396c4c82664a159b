// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/check/plain_check.h"
#include "section/elastic/section_values.h"
#include "section/fem/thin_walled.h"
#include "section/fem/torsion.h"

#include <string>
#include <vector>

// One reported quantity: its key in csv and json, its symbol as the window writes it, and
// what it is.
struct ReportRow {
    const char *key;
    const char *symbol;
    double value;
    const char *meaning;
};

// Every quantity in the order of all three reports: a table, one row per quantity, to which a
// new value is added as a row.
std::vector<ReportRow> reportRows(const SectionValues &values);

// The finite-element values, after those: I_T, I_w, y_M, z_M, A_s_y, A_s_z, then the mesh's
// element count, its size and the estimated relative error of I_T, then the estimated errors
// of the other five values in their order, and for a section in several parts their number.
std::vector<ReportRow> torsionRows(const torsion::Result &torsion);

// The thin-walled theory's values (I_T_thin_walled), after all others.
std::vector<ReportRow> thinWalledRows(const torsion::ThinWalled &thin);

// The reports. Each begins with the number of corners, rings and holes and the direction of
// the first ring (orientation). `check` holds the rows of --check or is empty; `torsion` the
// finite-element values or nothing, when they are left out; `thin` the thin-walled values of a
// section that is plainly thin-walled, or nothing. Numbers in csv and json are the
// shortest texts that read back exactly, with '.'; the text report shows the same digits
// with `separator` as the decimal point, aligned on it, one quantity per line.
std::string textReport(const SectionValues &values, const std::vector<CheckRow> &check,
                       char separator, const torsion::Result *torsion = nullptr,
                       const torsion::ThinWalled *thin = nullptr);
std::string csvReport(const SectionValues &values, const std::vector<CheckRow> &check,
                      const torsion::Result *torsion = nullptr,
                      const torsion::ThinWalled *thin = nullptr);
std::string jsonReport(const SectionValues &values, const std::vector<CheckRow> &check,
                       const torsion::Result *torsion = nullptr,
                       const torsion::ThinWalled *thin = nullptr);
