// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "werte/corner_text.h"
#include "werte/section_values.h"

// A checked outline and its values.
struct SectionAnalysis {
    LineNumber droppedLine = 0; // the line of a closing corner left out, or 0
    SectionValues values;
};

// checkOutline and sectionValues in one: throws what checkOutline throws. For a large outline
// the values are computed on a second thread while the sweep looks for a crossing.
SectionAnalysis analyseSection(CornerInput &input);
