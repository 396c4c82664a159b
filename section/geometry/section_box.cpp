// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/geometry/section_box.h"

#include "analysis/extended.h"
#include "section/geometry/stored_double.h"

// Sums in Extended, so that two large doubles of the same sign cannot overflow before the halving.
double SectionBox::middleY() const
{
    return stored((Extended{yMin} + yMax) / 2);
}

double SectionBox::middleZ() const
{
    return stored((Extended{zMin} + zMax) / 2);
}
