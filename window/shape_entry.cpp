// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/shape_entry.h"

#include "window/drawing_corners.h"

#include "analysis/real_text.h"
#include "section/elastic/arc_section.h"
#include "section/geometry/arc_tolerance.h"
#include "section/text/value_text.h"

#include "base/exceptions.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace
{

// In the order of shapeForms().
const std::vector<ShapeFormText> &formTexts()
{
    // Entry i belongs to shapeForms()[i], and within it label k and example k belong to key k. A
    // form or key added there needs its entry here at the same position, and labels and example
    // must be equally long, as the dialog walks both with one index. The table is built on the
    // first call and lives to the end of the program, so references into it stay valid.
    static const std::vector<ShapeFormText> texts{
        {"Rechteck", {"b (Breite)", "h (Höhe)"}, {200, 100}},
        {"Kreis", {"d (Durchmesser)"}, {100}},
        {"Rohr (Kreishohlprofil)", {"d (Außendurchmesser)", "t (Wanddicke)"}, {168.3, 7.1}},
        {"Kasten (Rechteckhohlprofil)",
         {"b (Breite)", "h (Höhe)", "t (Wanddicke)", "ra (Außenradius)", "ri (Innenradius)"},
         {200, 100, 8, 16, 8}},
        {"I-Profil",
         {"h (Höhe)", "b (Flanschbreite)", "tw (Stegdicke)", "tf (Flanschdicke)",
          "r (Ausrundungsradius)"},
         {300, 150, 7.1, 10.7, 15}},
        {"I-Profil mit ungleichen Flanschen",
         {"h (Höhe)", "bo (Breite oben)", "tfo (Flanschdicke oben)", "bu (Breite unten)",
          "tfu (Flanschdicke unten)", "tw (Stegdicke)", "r (Ausrundungsradius)"},
         {400, 200, 20, 300, 30, 10, 20}},
        {"U-Profil",
         {"h (Höhe)", "b (Flanschbreite)", "tw (Stegdicke)", "tf (Flanschdicke)",
          "r (Ausrundungsradius)"},
         {200, 80, 6, 11, 13}},
        {"T-Profil",
         {"h (Höhe)", "b (Flanschbreite)", "tw (Stegdicke)", "tf (Flanschdicke)",
          "r (Ausrundungsradius)"},
         {100, 100, 11, 11, 10}},
        {"L-Profil (Winkel)",
         {"h (Schenkelhöhe)", "b (Schenkelbreite)", "t (Schenkeldicke)", "r1 (Ausrundungsradius)",
          "r2 (Randradius)"},
         {100, 100, 10, 12, 6}},
        {"Z-Profil",
         {"h (Höhe)", "b (Flanschbreite)", "tw (Stegdicke)", "tf (Flanschdicke)",
          "r (Ausrundungsradius)"},
         {200, 80, 8, 12, 10}},
    };
    return texts;
}

std::string faultText(const ShapeFault &fault, char separator)
{
    const std::string named = fault.key + " = " + shortestText(fault.value, separator);
    const std::string bound = fault.boundName + " = " + shortestText(fault.bound, separator);
    switch (fault.kind) {
    case ShapeFault::Kind::NotPositive:
        return named + " muss größer als 0 sein.";
    case ShapeFault::Kind::Negative:
        return named + " darf nicht negativ sein.";
    case ShapeFault::Kind::NotBelow:
        return named + " muss kleiner sein als " + bound + '.';
    case ShapeFault::Kind::NoRoom:
        // The sentence for this case stands after the switch. For an I-section with b = 150, tw =
        // 7.1 and r = 80 the bound is (150 - 7.1) / 2 = 71.45, and the text names r, its value and
        // that bound.
        break;
    }
    return named + " ist zu groß: " + fault.key + " muss kleiner sein als " + bound + '.';
}

} // namespace

const ShapeFormText &shapeFormText(std::size_t index)
{
    // An index beyond the table throws std::out_of_range.
    return formTexts().at(index);
}

std::vector<std::string> exampleTexts(std::size_t index, char separator)
{
    std::vector<std::string> texts;
    for (const double value : shapeFormText(index).example)
        texts.push_back(shortestText(value, separator));
    return texts;
}

// Reads the texts in the order of the keys and stops at the first problem, so one message is given
// at a time. On success shape and rings are set and problem is empty; on a reported problem it is
// the other way round.
ShapeEntry readShapeEntry(std::size_t index, const std::vector<std::string> &texts, char separator)
{
    const ShapeForm &form = shapeForms().at(index);
    ShapeDimensions shape{std::string(form.kind), {}};
    ShapeEntry entry;
    for (std::size_t k = 0; k < form.keys.size(); ++k) {
        const std::string key(form.keys[k]);
        // A missing text counts as an empty field, and texts beyond the last key are ignored.
        const std::string text = k < texts.size() ? texts[k] : std::string();
        // An empty text and one of spaces alone both end up here, since neither holds a character
        // other than a space.
        if (text.find_first_not_of(' ') == std::string::npos) {
            entry.problem = "Das Feld " + key + " ist leer.";
            return entry;
        }
        try {
            shape.values.emplace_back(key, parseFiniteReal(text, separator));
        } catch (const EConvertError &) {
            entry.problem = "„" + text + "“ ist keine Zahl (" + key + ").";
            return entry;
        }
    }
    try {
        // Whether the numbers fit together shows only here, when each has been read: a radius can
        // be a proper number and still have no room beside the web.
        entry.rings = shapeRings(shape);
    } catch (const ShapeError &error) {
        entry.problem = faultText(error.fault(), separator);
        return entry;
    }
    // Set last, so a shape in the entry means that its rings were built.
    entry.shape = std::move(shape);
    return entry;
}

// The rings must be those readShapeEntry built for this shape. They are not derived again; the
// shape itself serves only for the command in the refusal.
ShapeLists shapeLists(const ShapeDimensions &shape, const std::vector<BulgeRing> &rings,
                      char separator)
{
    ShapeLists result;
    // Each ring after the first counts as a hole: a tube has two rings, so the text speaks of two
    // outlines and one hole.
    if (rings.size() != 1) {
        const std::size_t holes = rings.size() - 1;
        result.refusal = "Das Profil enthält " + outlinesAndHoles(rings.size(), holes) +
                         "; das Fenster rechnet mit einem Umriss, n-eck-werte berechnet es: "
                         "n-eck-werte --shape " +
                         shapeText(shape);
        return result;
    }
    const SectionBox box = ringBox(rings[0]);
    // The tolerance follows the longer side of the box, so the chords fit the arcs equally well
    // whether the section is typed in millimetres or metres.
    const double tolerance =
        defaultArcTolerance(std::max(box.yMax - box.yMin, box.zMax - box.zMin));
    SectionLists lists;
    // Both lists grow together, so entry i of y and entry i of z are the same corner.
    for (const Corner &corner : polygonised(rings[0], tolerance)) {
        lists.y.push_back(shortestText(corner.y, separator));
        lists.z.push_back(shortestText(corner.z, separator));
    }
    result.lists = std::move(lists);
    return result;
}
