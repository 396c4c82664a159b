// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/elastic/section_values.h"
#include "section/read/corner_text.h"

#include <vector>

// Checked rings and their values.
struct SectionAnalysis {
    std::vector<LineNumber> droppedLines; // the lines of closing corners left out
    std::vector<bool> holes;              // for each ring, whether it is a hole
    SectionValues values;                 // without the perimeter and the plastic values
};

// checkOutline, holesOf and sectionValues in one: throws what checkOutline throws. For a
// large section the values are computed on a second thread while the sweep looks for a
// crossing.
SectionAnalysis analyseSection(CornerInput &input);

// Results outside the double range would print as "inf" or "0"; they are errors like the
// others, so that a script never reads such a number as a result. Throws SectionError ("the
// section's values lie beyond the range of a double").
void rejectUnrepresentable(const SectionValues &values);
