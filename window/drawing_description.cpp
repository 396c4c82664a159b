// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/drawing_description.h"

#include "analysis/number_text.h"

// Builds the German wording from the corner count and, in the longer form, appends the centroid to
// it, with numberText writing each number.
std::string DrawingDescription(std::uint16_t Anz, char separator)
{
    // Widened before adding: Anz = 65535 gives 65536, Anz = 0 gives one corner.
    const unsigned corners = Anz + 1u;
    return numberText(corners, separator) + (corners == 1 ? " Ecke" : " Ecken");
}

std::string DrawingDescription(std::uint16_t Anz, double ys, double zs, char separator)
{
    return DrawingDescription(Anz, separator) + "; Schwerpunkt ys=" + numberText(ys, separator) +
           "; zs=" + numberText(zs, separator);
}
