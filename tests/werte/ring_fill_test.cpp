// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/read/corner_text.h"
#include "section/read/ring_fill.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Checks how comment lines in a corner text settle the material of each ring. The text goes
// through readCorners, which collects the comments with their line and ring, and ringFillOf turns
// these and the number of rings into a fill. In that fill, declared holds one entry per ring,
// either an index into materials or kHole, and notes holds remarks that do not stop the reading.
// Input that cannot be accepted arrives as a SectionError, whose text and line the tests compare.
constexpr std::size_t kHole = RingMaterials::kHole;

// The ring count comes from ringStarts, not from the comments, so rings without a comment get an
// entry too. A SectionError from either step passes through to the caller.
RingFill fillOf(const std::string &text)
{
    const CornerInput input = readCorners(text);
    return ringFillOf(input.ringComments, input.ringStarts.size());
}

// Three rings of a triangle each; the comment lines go before them as the rows say.
std::string threeRings(const std::string &first, const std::string &second,
                       const std::string &third)
{
    const std::string ring = "0 0\n1 0\n0 1\n";
    return first + ring + "\n" + second + ring + "\n" + third + ring;
}

TEST(RingFill, EachRingHasTheMaterialNamedLastBeforeIt)
{
    struct Row {
        const char *name;
        const char *first;
        const char *second;
        const char *third;
        // One entry per ring: an index into names, or kHole.
        std::vector<std::size_t> declared;
        // Materials in the order they first apply; the empty name is the default for rings before
        // any material line.
        std::vector<std::string> names;
    };
    // A material named again takes its old index, so namedAgain expects 0, 1, 0 and two names. A
    // hole line holds for its one ring only: the third ring of holeForOneRing returns to steel.
    const Row rows[] = {
        {"none", "", "", "", {0, 0, 0}, {""}},
        {"oneForAll", "# material steel E=210000\n", "", "", {0, 0, 0}, {"steel"}},
        {"twoInTurn",
         "# material steel E=210000\n",
         "# material concrete E=30000\n",
         "",
         {0, 1, 1},
         {"steel", "concrete"}},
        {"namedAgain",
         "# material steel E=210000\n",
         "# material wood E=11000\n",
         "# material steel E=210000\n",
         {0, 1, 0},
         {"steel", "wood"}},
        {"defaultBeforeFirst", "", "# material steel E=210000\n", "", {0, 1, 1}, {"", "steel"}},
        {"holeForOneRing", "# material steel E=2\n", "# hole\n", "", {0, kHole, 0}, {"steel"}},
        {"otherComments",
         "# steel\n# materials below\n",
         "#hole in the middle\n",
         "",
         {0, 0, 0},
         {""}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const RingFill fill = fillOf(threeRings(row.first, row.second, row.third));
        EXPECT_EQ(fill.declared, row.declared);
        // Must stop the test on a mismatch, because the loop below indexes materials up to the
        // size of names.
        ASSERT_EQ(fill.materials.size(), row.names.size());
        for (std::size_t m = 0; m < row.names.size(); ++m)
            EXPECT_EQ(fill.materials[m].name, row.names[m]);
    }
}

TEST(RingFill, ReadsTheValuesAndSaysWhereNuIsLeftOut)
{
    // The comma in 2,1e5 is read as a decimal point, and the second comment mixes leading blanks,
    // double blanks and a tab.
    const RingFill fill = fillOf("# material steel E=2,1e5 nu=0.3 fy=355\n0 0\n1 0\n0 1\n\n"
                                 "  #  material  concrete\tE=30000\n0 0\n1 0\n0 1\n");
    ASSERT_EQ(fill.materials.size(), 2u);
    EXPECT_EQ(fill.materials[0].E, 2.1e5);
    EXPECT_EQ(fill.materials[0].nu, 0.3);
    EXPECT_EQ(fill.materials[0].fy, 355);
    EXPECT_EQ(fill.materials[1].nu, 0);
    // An fy that is left out tests as false and, unlike nu, leaves no note.
    EXPECT_FALSE(fill.materials[1].fy);
    EXPECT_TRUE(fill.several());
    ASSERT_EQ(fill.notes.size(), 1u);
    EXPECT_STREQ(fill.notes[0].what(), "note: material 'concrete' gives no nu; 0 is taken");
    EXPECT_EQ(fill.notes[0].line(), 6u);
}

TEST(RingFill, NamesTheLineOfABadMaterial)
{
    struct Row {
        const char *name;
        const char *line;
        const char *message;
    };
    // The limits themselves are refused: E and fy at 0, nu at 0.5 and at -1.
    const Row rows[] = {
        {"noE", "# material steel nu=0.3", "material 'steel' needs E=..."},
        {"noName", "# material E=3", "a material needs a name"},
        {"nothing", "# material", "a material needs a name"},
        {"zeroE", "# material steel E=0", "E must be above 0, not 0"},
        {"negativeE", "# material steel E=-2", "E must be above 0, not -2"},
        {"nuAtHalf", "# material rubber E=2 nu=0.5", "nu must lie above -1 and below 0.5, not 0.5"},
        {"nuAtMinusOne", "# material x E=2 nu=-1", "nu must lie above -1 and below 0.5, not -1"},
        {"zeroFy", "# material steel E=2 fy=0", "fy must be above 0, not 0"},
        {"unknownKey", "# material steel E=2 G=80000",
         "'G' is no key of a material; use E, nu or fy"},
        {"noSetting", "# material steel E=2 soft", "'soft' is no setting; write KEY=VALUE"},
        {"twice", "# material steel E=2 E=3", "'E' is given twice"},
        {"noNumber", "# material steel E=2x", "'2x' is not a number"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            fillOf("0 0\n1 0\n0 1\n\n" + std::string(row.line) + "\n0 0\n1 0\n0 1\n");
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const SectionError &error) {
            EXPECT_STREQ(error.what(), row.message);
            EXPECT_EQ(error.line(), 5u);
        }
    }
}

TEST(RingFill, RefusesAMaterialNamedAgainWithOtherValues)
{
    try {
        fillOf(threeRings("# material steel E=2 fy=3\n", "# material wood E=1\n",
                          "# material steel E=2\n"));
        ADD_FAILURE() << "accepted";
    } catch (const SectionError &error) {
        EXPECT_STREQ(error.what(),
                     "material 'steel' is named twice with different values (line 1)");
        EXPECT_EQ(error.line(), 11u);
    }
}

TEST(RingFill, ACommentInsideARingGoesToTheNextRing)
{
    // The comment stands before the last corner of ring 0, which keeps the default at index 0;
    // steel gets index 1 and goes to ring 1.
    const RingFill fill = fillOf("0 0\n1 0\n# material steel E=2\n0 1\n\n0 0\n1 0\n0 1\n");
    EXPECT_EQ(fill.declared, (std::vector<std::size_t>{0, 1}));
}

// A text long enough to be read in pieces side by side: the comment in a later piece keeps
// its line and its ring, counted from the start of the text.
TEST(RingFill, ACommentFarIntoALongTextKeepsItsLineAndRing)
{
    std::string text;
    const int rings = 200000;
    for (int r = 0; r < rings; ++r)
        text += "0 0\n1 0\n0 1\n\n";
    text += "# material steel E=2 nu=0\n0 0\n1 0\n0 1\n";
    const CornerInput input = readCorners(text);
    ASSERT_EQ(input.ringComments.size(), 1u);
    EXPECT_EQ(input.ringComments[0].line, 4u * rings + 1);
    EXPECT_EQ(input.ringComments[0].ring, std::size_t{rings});
    const RingFill fill = ringFillOf(input.ringComments, input.ringStarts.size());
    EXPECT_EQ(fill.declared.back(), 1u);
    EXPECT_EQ(fill.declared.front(), 0u);
}

} // namespace
