// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

// The limits of a picture's colour bands over [low, high]: low, the multiples of a round
// step (1, 2 or 5 times a power of ten, about eight bands in all) strictly between low and
// high, and high, rising. Each round limit is the double nearest its decimal value, so that
// its shortest text is the round number ("0.3", not "0.30000000000000004"). A field of both
// signs has 0 among its limits. low == high gives the single limit {low}; low and high are
// finite and low <= high.
std::vector<double> bandLimits(double low, double high);
