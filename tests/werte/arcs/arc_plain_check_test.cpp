// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/arc_plain_check.h"

#include "arc_fixtures.h"

#include "section/elastic/arc_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

struct Drawing {
    std::string name;
    std::vector<BulgeRing> rings;
};

// Near the origin the textbook formulas keep nearly every digit: they agree with the exact
// values, so every term of them is right, a hole and an arc bulging in included.
TEST(PlainArcValues, NearTheOriginAgreeWithTheExactValues)
{
    const std::vector<Drawing> drawings = {
        {"disc", {circle(3, 4, 2)}},
        {"L with a fillet", {filletedL()}},
        {"plate with a hole, clockwise",
         {{{0, 0, 0}, {10, 0, 0}, {10, 6, 0}, {0, 6, 0}}, circle(3, 2, 1, false)}},
        {"keyhole, a major arc", {keyhole()}},
    };
    for (const Drawing &d : drawings) {
        const SectionValues exact = arcSectionValues(d.rings);
        std::vector<bool> holes;
        for (const std::size_t depth : nestingDepths(d.rings))
            holes.push_back(depth % 2 == 1);
        const PlainValues plain = plainArcValues(d.rings, holes);
        EXPECT_FALSE(plain.overflow) << d.name;
        for (const CheckRow &row : checkRows(exact, plain))
            EXPECT_LE(row.digitsLost, 2)
                << d.name << ' ' << row.key << ": " << row.plain << " against " << row.accurate;
    }
}

// What the check is for: a flat arc has its centre far off, and a section far from the
// origin is summed about the origin, so the textbook loses digits that the exact sums keep.
TEST(PlainArcValues, LoseDigitsWhereTheExactSumsKeepThem)
{
    const std::vector<Drawing> drawings = {
        {"flat arc", {{{0, 0, 0}, {2, 0, 0}, {2, 2, 1e-9}, {0, 2, 0}}}},
        {"disc far out", {circle(1e8, -3e7, 1)}},
    };
    for (const Drawing &d : drawings) {
        const SectionValues exact = arcSectionValues(d.rings);
        double most = 0;
        for (const CheckRow &row : checkRows(exact, plainArcValues(d.rings, {false})))
            most = std::max(most, row.digitsLost);
        EXPECT_GE(most, 6) << d.name;
    }
}

} // namespace
