// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/types.h"

#include <QColor>

#include <cstdint>

// The RGB value of a colour; system colours (negative) map through the desktop palette, an
// unknown system colour to black. Lines and fills are opaque in this colour, also on an image
// with an alpha channel (the form's transparent overlay).
QColor ToQColor(TColor color);

// The colour as an opaque 32-bit pixel. An RGB colour is its own pixel value; only a system
// colour needs the palette (and a QColor), which would cost more than the whole of a short line.
inline std::uint32_t OpaqueArgb(TColor color)
{
    if (color >= 0)
        return 0xFF000000u | (static_cast<std::uint32_t>(color) & 0xFFFFFFu);
    return 0xFF000000u | (ToQColor(color).rgb() & 0xFFFFFFu);
}
