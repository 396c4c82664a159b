// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// An sRGB colour, 0 to 255 each.
struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Viridis, perceptually uniform from dark blue (t = 0) through green to yellow (t = 1).
// t outside [0, 1] gives the nearer end; NaN gives the low end.
Colour viridis(double t);

// Moreland's cool to warm map, diverging from blue (t = 0) through a light grey (t = 0.5) to
// red (t = 1), the two halves equally deep at equal distances from the middle. t outside
// [0, 1] gives the nearer end; NaN gives the low end.
Colour coolWarm(double t);

// "#rrggbb".
std::string hexText(Colour colour);
