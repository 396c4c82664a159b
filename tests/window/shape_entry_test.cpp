// SPDX-License-Identifier: GPL-3.0-or-later

// The dimensions of "Neu aus Profil" as typed, read in the window's German.

#include "window/shape_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Every form's example builds: the dialog never opens on an impossible shape. One ring goes into
// the lists, a hollow section is refused naming its command.
TEST(ShapeEntry, EveryExampleIsAShape)
{
    // Walks the forms by index, because shapeForms(), shapeFormText(), exampleTexts() and
    // readShapeEntry() must all agree on the same position.
    for (std::size_t i = 0; i < shapeForms().size(); ++i) {
        const ShapeFormText &text = shapeFormText(i);
        EXPECT_EQ(text.labels.size(), shapeForms()[i].keys.size()) << text.name;
        // rfind with start position 0 can match only at the very beginning, so a result of 0 means
        // the label starts with its key: for key h it must begin "h (".
        for (std::size_t k = 0; k < text.labels.size(); ++k)
            EXPECT_EQ(text.labels[k].rfind(std::string(shapeForms()[i].keys[k]) + " (", 0), 0u)
                << text.labels[k];
        // The examples are written and read back with the same separator; a fraction such as 7,1
        // depends on that.
        const ShapeEntry entry = readShapeEntry(i, exampleTexts(i, ','), ',');
        // Fatal, since the shape is dereferenced below; a failure here also ends the loop for the
        // remaining forms.
        ASSERT_TRUE(entry.shape) << text.name << ": " << entry.problem;
        const ShapeLists lists = shapeLists(*entry.shape, entry.rings, ',');
        if (entry.rings.size() == 1) {
            ASSERT_TRUE(lists.lists) << text.name;
            EXPECT_GE(lists.lists->y.size(), 2u);
            EXPECT_EQ(lists.lists->y.size(), lists.lists->z.size());
        } else {
            EXPECT_FALSE(lists.lists) << text.name;
            // The counts are fixed in the text, so each hollow example must have exactly one outer
            // ring and one hole.
            EXPECT_EQ(lists.refusal, "Das Profil enthält 2 Umrisse, davon 1 Loch; das Fenster "
                                     "rechnet mit einem Umriss, n-eck-werte berechnet es: "
                                     "n-eck-werte --shape " +
                                         shapeText(*entry.shape))
                << text.name;
        }
    }
}

// One row of the table: the texts stand in the order of the form's keys, so {"2", "  "} for form 0
// leaves h blank.
struct Typed {
    std::size_t form;
    std::vector<std::string> texts;
    const char *problem;
};

class TypedDimensions : public testing::TestWithParam<Typed>
{
};

TEST_P(TypedDimensions, AreRefusedInGerman)
{
    const ShapeEntry entry = readShapeEntry(GetParam().form, GetParam().texts, ',');
    EXPECT_FALSE(entry.shape);
    EXPECT_TRUE(entry.rings.empty());
    // The limits are strict: t = 50 is refused at d / 2 = 50, and r = 80 exceeds (150 - 7,1) / 2 =
    // 71,45.
    EXPECT_EQ(entry.problem, GetParam().problem);
}

// Forms by their index in shapeForms(): 0 rechteck, 2 rohr, 3 kasten, 4 i, 8 l.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedDimensions,
    testing::Values(Typed{0, {"0", "1"}, "b = 0 muss größer als 0 sein."},
                    Typed{0, {"2", "  "}, "Das Feld h ist leer."},
                    Typed{0, {"2", "1e400"}, "„1e400“ ist keine Zahl (h)."},
                    Typed{2, {"100", "50"}, "t = 50 muss kleiner sein als d / 2 = 50."},
                    Typed{3, {"100", "50", "5", "-1", "0"}, "ra = -1 darf nicht negativ sein."},
                    Typed{4,
                          {"300", "150", "7,1", "10,7", "80"},
                          "r = 80 ist zu groß: r muss kleiner sein als (b - tw) / 2 = 71,45."},
                    Typed{8,
                          {"100", "30", "10", "12", "8"},
                          "r1 + r2 = 20 ist zu groß: r1 + r2 muss kleiner sein als b - t = 20."}));

} // namespace
