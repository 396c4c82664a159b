// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/rings.h"
#include "werte/stress/stress.h"

#include <string>

// Which stress a picture shows: σx with its neutral axis and the corners of its extremes, |τ|
// with the arrows of (τxy, τxz) and its largest value, or σv with its largest value.
enum class StressKind { Sigma, Tau, Mises };

// The words of a picture that are not symbols or numbers, in the reader's language.
struct StressPictureWords {
    std::string unit = "F/L\u00b2"; // the stresses' unit, as the colour bar names it
    std::string corner = "corner";  // "max 41 (corner 3)"
    char separator = '.';
};

// The SVG picture (stress_svg.h) of one stress of `stresses` over the section of `rings`
// (those the stresses were computed for): its field on the mesh, each six-node element as its
// four corner and mid-side triangles, a diverging colour map for σx and a sequential one for
// |τ| and σv. Throws WerteError as stressSvg does, and for a result without a mesh (the
// finite elements left out): "the stresses have no mesh to draw on".
std::string stressPictureSvg(const stress::StressResult &stresses, const Rings &rings,
                             StressKind kind, const StressPictureWords &words = {});
