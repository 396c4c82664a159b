// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/geometry/rings.h"
#include "section/stress/stress.h"

#include <string>

// Which stress a picture shows: σx (with its neutral axis and both extremes), |τ| (with the
// arrows of τ and its largest value) or σv (with its largest value).
enum class StressKind { Sigma, Tau, Mises };

// The SVG picture (stress_svg.h) of one stress over the section's rings, from the nodes of
// the mesh in `stresses.field`; `separator` is the decimal point of its labels and `corner`
// the word before a corner's number in them ("corner", or the window's "Ecke"). Throws
// SectionError when there is no mesh to draw on.
std::string stressPicture(const Rings &rings, const stress::StressResult &stresses, StressKind kind,
                          char separator, const std::string &corner = "corner");
