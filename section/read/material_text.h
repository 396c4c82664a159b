// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/ring_materials.h"

#include <string_view>
#include <vector>

// A material as the user writes it: a name and settings KEY=VALUE, the keys E (above 0), nu
// (above -1 and below 0.5; 0 where it is not given) and fy (above 0; none where it is not
// given), each at most once, the numbers with a decimal point or comma. Throws SectionError
// (without a place, which the caller knows) for what is wrong:
//   "a material needs a name", "material '<name>' needs E=...",
//   "'<setting>' is no setting; write KEY=VALUE",
//   "'<key>' is no key of a material; use E, nu or fy", "'<key>' is given twice",
//   "'<value>' is not a number", "E must be above 0, not <value>",
//   "nu must lie above -1 and below 0.5, not <value>", "fy must be above 0, not <value>"
struct MaterialText {
    Material material;
    bool nuGiven = false;
};
MaterialText readMaterial(std::string_view name, const std::vector<std::string_view> &settings);

// Whether two materials are the same in every value, their names included.
bool sameMaterial(const Material &a, const Material &b);
