// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/check/material_nesting.h"
#include "section/check/outline_check.h"
#include "section/read/corner_text.h"
#include "section/read/ring_fill.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr std::size_t kHole = RingMaterials::kHole;
constexpr std::size_t kOut = RingMaterials::kOutside;

RingMaterials materialsOf(const std::string &text)
{
    CornerInput input = readCorners(text);
    prepareOutline(input);
    const RingFill fill = ringFillOf(input.ringComments, input.ringStarts.size());
    rejectMaterialCrossing(input, fill);
    return ringMaterialsOf(input, fill);
}

std::string box(double y0, double z0, double y1, double z1)
{
    auto corner = [](double y, double z) {
        return std::to_string(y) + ' ' + std::to_string(z) + '\n';
    };
    return corner(y0, z0) + corner(y1, z0) + corner(y1, z1) + corner(y0, z1) + '\n';
}

const std::string kSteel = "# material steel E=210000\n";
const std::string kConcrete = "# material concrete E=30000\n";

TEST(MaterialNesting, FillsEachRingByItsMaterialAndNesting)
{
    struct Row {
        const char *name;
        std::string text;
        std::vector<std::size_t> inside;
        std::vector<std::size_t> parent;
    };
    const Row rows[] = {
        // A slab on a beam: the slab's lower edge is the beam's upper one.
        {"slabOnBeam",
         kSteel + box(0, 0, 10, 10) + kConcrete + box(-5, 10, 15, 12),
         {0, 1},
         {kOut, kOut}},
        // Two plates glued along a part of an edge and touching at a corner of a third.
        {"gluedPlates",
         kSteel + box(0, 0, 4, 1) + kConcrete + box(1, 1, 3, 2) + kSteel + box(3, 2, 5, 3),
         {0, 1, 0},
         {kOut, kOut, kOut}},
        // A filled tube: the filling replaces the inside of the tube's wall.
        {"filledTube", kSteel + box(0, 0, 10, 10) + kConcrete + box(1, 1, 9, 9), {0, 1}, {kOut, 0}},
        // A ring inside one of the same material is a hole, as in a section of one material.
        {"sameInside", kSteel + box(0, 0, 10, 10) + box(1, 1, 9, 9), {0, kHole}, {kOut, 0}},
        // A plate inside a beam standing on the beam's lower edge is an inclusion.
        {"inclusionOnEdge",
         kConcrete + box(0, 0, 10, 20) + kSteel + box(4, 0, 6, 5),
         {0, 1},
         {kOut, 0}},
        // The hole in the filling, and a bar of steel in the hole.
        {"holeInFilling",
         kSteel + box(0, 0, 10, 10) + kConcrete + box(1, 1, 9, 9) + "# hole\n" + box(2, 2, 8, 8) +
             kSteel + box(3, 3, 4, 4),
         {0, 1, kHole, 0},
         {kOut, 0, 1, 2}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const RingMaterials materials = materialsOf(row.text);
        EXPECT_EQ(materials.inside, row.inside);
        EXPECT_EQ(materials.parent, row.parent);
    }
}

TEST(MaterialNesting, RefusesRingsThatMeetWhereTheRuleDoesNot)
{
    struct Row {
        const char *name;
        std::string text;
        const char *message;
    };
    const Row rows[] = {
        {"sameMaterialTouches",
         kSteel + box(0, 0, 10, 10) + kConcrete + box(20, 0, 30, 10) + kSteel + box(0, 10, 10, 12),
         "ring 1 and ring 3 meet: the edge from corner 3 (line 4) to corner 4 (line 5) and "
         "the edge from corner 9 (line 14) to corner 10 (line 15) meet at (0, 10)"},
        {"holeTouchesOtherMaterial",
         kSteel + box(0, 0, 10, 10) + kConcrete + box(1, 1, 9, 9) + "# hole\n" + box(2, 1, 8, 8),
         "ring 2 and ring 3 meet: the edge from corner 5 (line 8) to corner 6 (line 9) and the "
         "edge from corner 9 (line 14) to corner 10 (line 15) meet at (2, 1)"},
        {"overlapAlongEdges", kSteel + box(0, 0, 2, 2) + kConcrete + box(1, 0, 3, 2),
         "ring 1 and ring 2 overlap at (2, 1)"},
        {"crossing", kSteel + box(0, 0, 2, 2) + kConcrete + box(1, 1, 3, 3),
         "ring 1 and ring 2 overlap: the edge from corner 2 (line 3) to corner 3 (line 4) and "
         "the edge from corner 5 (line 8) to corner 6 (line 9) cross at (2, 1)"},
        {"sameOutline", kSteel + box(0, 0, 2, 2) + kConcrete + box(0, 0, 2, 2),
         "ring 1 and ring 2 have the same outline"},
        {"holeOutside", kSteel + box(0, 0, 2, 2) + "# hole\n" + box(5, 5, 6, 6),
         "ring 2 is marked as a hole but lies inside no ring"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            materialsOf(row.text);
            ADD_FAILURE() << "accepted";
        } catch (const SectionError &error) {
            EXPECT_EQ(error.what(), std::string(row.message));
        }
    }
}

} // namespace
