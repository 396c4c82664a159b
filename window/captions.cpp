// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/captions.h"

#include "analysis/number_text.h"

CheckCaptions checkCaptions(const CheckState &state, char separator)
{
    // The count as a double: Anz = 65535 shows 65536, not a wrapped 0.
    return {numberText(state.MS, separator),
            "Iyz= " + numberText(static_cast<double>(state.Anz) + 1, separator)};
}

SectionCaptions sectionCaptions(const SectionProperties &properties, char separator)
{
    return {kCaptionArea + numberText(properties.A, separator),
            kCaptionYs + numberText(properties.ys, separator),
            kCaptionZs + numberText(properties.zs, separator)};
}
