// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/corner.h"
#include "werte/stress/forces.h"

#include <string>

// The texts of --forces and --at, numbers with "." as the decimal point.

// "N=100,My=-2.5e6" (a sign may lead a number): any of N, Vy, Vz, Mx, My, Mz, each at most once,
// the rest 0. Throws WerteError: "'Q' is not a force; use N, Vy, Vz, Mx, My or Mz", "'x' is not a
// number for My", "My is given twice", "'My' needs a value: KEY=VALUE".
stress::Forces forcesNamed(const std::string &text);

// "Y,Z", two numbers. Throws WerteError "'<text>' is not a point; give Y,Z".
Corner pointNamed(const std::string &text);
