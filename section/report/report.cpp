// SPDX-License-Identifier: GPL-3.0-or-later

#include "section/report/report.h"

#include "section/report/text_columns.h"

#include "section/text/value_text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace
{

// Writes a section's values as text, csv or json from tables of rows. reportRows, torsionRows and
// thinWalledRows turn the results into key, symbol, value and meaning; the text report prints
// symbol and meaning, the other two print the key. csvReport and jsonReport get their rows through
// machineRows, whereas textReport lays the tables out one by one. The check rows come last in each
// report, and null pointers or an empty check leave their parts out. Nothing is kept between
// calls, and the order of the tables is the order of the output.
const char *orientationName(const SectionValues &values)
{
    return values.counterClockwise ? "counter-clockwise" : "clockwise";
}

// One decimal with '.', whatever the locale: 3.14159 gives "3.1". to_chars writes no terminating
// null, so the string has to end at result.ptr. csv and json take the text as it is, while
// textReport swaps the point for its separator.
std::string digitsText(double digits)
{
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), digits,
                                      std::chars_format::fixed, 1);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

// The texts of a row are string literals, so rows can be copied and outlive `v`. The key goes
// unescaped into csv and json and must stay free of commas, quotes and line breaks; it must also
// be unique, since it names a member of the json object. Greek letters belong in the symbol.
std::vector<ReportRow> reportRows(const SectionValues &v)
{
    const PlasticValues &p = v.plastic;
    std::vector<ReportRow> rows = {
        {"A", "A", v.A, "area, positive for either direction of the corners"},
        {"ys", "ys", v.ys, "centroid, y"},
        {"zs", "zs", v.zs, "centroid, z"},
        {"Iy", "Iy", v.Iy, "\u222b (z - zs)\u00b2 dA, about the centroid's axis parallel to y"},
        {"Iz", "Iz", v.Iz, "\u222b (y - ys)\u00b2 dA, about the centroid's axis parallel to z"},
        {"Iyz", "Iyz", v.Iyz, "\u222b (y - ys)(z - zs) dA"},
        {"I_eta", "I\u03b7", v.Ieta, "larger principal moment"},
        {"I_zeta", "I\u03b6", v.Izeta, "smaller principal moment"},
        {"alpha", "\u03b1", v.alpha,
         "degrees from the y axis to the \u03b7 axis, counter-clockwise"},
        {"i_y", "iy", v.iy, "radius of gyration, \u221a(Iy / A)"},
        {"i_z", "iz", v.iz, "radius of gyration, \u221a(Iz / A)"},
        {"i_eta", "i\u03b7", v.ieta, "radius of gyration, \u221a(I\u03b7 / A)"},
        {"i_zeta", "i\u03b6", v.izeta, "radius of gyration, \u221a(I\u03b6 / A)"},
        {"W_y_top", "Wy,top", v.WyTop, "section modulus, Iy / (zmax - zs)"},
        {"W_y_bottom", "Wy,bottom", v.WyBottom, "section modulus, Iy / (zs - zmin)"},
        {"W_z_right", "Wz,right", v.WzRight, "section modulus, Iz / (ymax - ys)"},
        {"W_z_left", "Wz,left", v.WzLeft, "section modulus, Iz / (ys - ymin)"},
        {"Iy_0", "Iy0", v.Iy0, "\u222b z\u00b2 dA, about the y axis"},
        {"Iz_0", "Iz0", v.Iz0, "\u222b y\u00b2 dA, about the z axis"},
        {"Iyz_0", "Iyz0", v.Iyz0, "\u222b y z dA, about the origin"},
        {"perimeter", "U", v.perimeter, "perimeter, the length of all rings"},
    };
    // The shape factors divide the plastic modulus by the elastic one of the same edge. For a
    // rectangle 2 wide and 6 high, Wpl,y = 2 · 6² / 4 = 18 and Wy,top = 2 · 6² / 6 = 12, so ky,top
    // = 1.5.
    const std::vector<ReportRow> plastic = {
        {"y_pl", "ypl", p.yPl, "plastic neutral axis parallel to z, y = ypl, halves A"},
        {"z_pl", "zpl", p.zPl, "plastic neutral axis parallel to y, z = zpl, halves A"},
        {"W_pl_y", "Wpl,y", p.Wy, "plastic section modulus, \u222b |z - zpl| dA"},
        {"W_pl_z", "Wpl,z", p.Wz, "plastic section modulus, \u222b |y - ypl| dA"},
        {"shape_factor_y_top", "ky,top", p.shapeYTop, "shape factor, Wpl,y / Wy,top"},
        {"shape_factor_y_bottom", "ky,bottom", p.shapeYBottom, "shape factor, Wpl,y / Wy,bottom"},
        {"shape_factor_z_right", "kz,right", p.shapeZRight, "shape factor, Wpl,z / Wz,right"},
        {"shape_factor_z_left", "kz,left", p.shapeZLeft, "shape factor, Wpl,z / Wz,left"},
        {"eta_pl", "\u03b7pl", p.etaPl,
         "plastic neutral axis parallel to \u03b6, \u03b7 = \u03b7pl from the centroid"},
        {"zeta_pl", "\u03b6pl", p.zetaPl,
         "plastic neutral axis parallel to \u03b7, \u03b6 = \u03b6pl from the centroid"},
        {"W_pl_eta", "Wpl,\u03b7", p.Weta,
         "plastic section modulus, \u222b |\u03b6 - \u03b6pl| dA"},
        {"W_pl_zeta", "Wpl,\u03b6", p.Wzeta,
         "plastic section modulus, \u222b |\u03b7 - \u03b7pl| dA"},
    };
    rows.insert(rows.end(), plastic.begin(), plastic.end());
    return rows;
}

// Counts are cast to double because a row holds its value as one; whole numbers up to 2^53 stay
// exact.
std::vector<ReportRow> torsionRows(const torsion::Result &t)
{
    std::vector<ReportRow> rows = {
        {"I_T", "IT", t.I_T, "torsion constant (Saint-Venant)"},
        {"I_w", "I\u03c9", t.I_w,
         "warping constant, \u222b \u03c9\u00b2 dA about the shear centre"},
        {"y_M", "yM", t.y_M, "shear centre, y"},
        {"z_M", "zM", t.z_M, "shear centre, z"},
        {"A_s_y", "As,y", t.A_s_y, "shear area for a force along y"},
        {"A_s_z", "As,z", t.A_s_z, "shear area for a force along z"},
        {"mesh_elements", "elements", static_cast<double>(t.elements),
         "quadratic triangles of the mesh"},
        {"mesh_size", "size", t.meshSize, "longest element edge allowed, less in thin walls"},
        {"I_T_error", "error", t.estimatedError, "estimated relative error of IT"},
        {"I_w_error", "\u03b4I\u03c9", t.I_w_error, "estimated relative error of I\u03c9"},
        {"y_M_error", "\u03b4yM", t.y_M_error,
         "estimated error of yM over the section's half-diagonal"},
        {"z_M_error", "\u03b4zM", t.z_M_error,
         "estimated error of zM over the section's half-diagonal"},
        {"A_s_y_error", "\u03b4As,y", t.A_s_y_error, "estimated relative error of As,y"},
        {"A_s_z_error", "\u03b4As,z", t.A_s_z_error, "estimated relative error of As,z"},
    };
    // A section in one part gets no such row, so a reader of csv or json must take mesh_parts as
    // optional.
    if (t.parts > 1)
        rows.push_back({"mesh_parts", "parts", static_cast<double>(t.parts),
                        "separate parts, joined rigidly outside the section"});
    return rows;
}

// One row under the same key for both cases; only the meaning tells them apart, and csv and json
// do not write it. By the formulas named here, a closed square cell with a 10 by 10 midline and t
// = 1 has Am = 100 and gives 4 · 100² / 40 = 1000, while an open strip with b = 30 and t = 1 gives
// 30 · 1³ / 3 = 10.
std::vector<ReportRow> thinWalledRows(const torsion::ThinWalled &thin)
{
    return {{"I_T_thin_walled", "IT,thin", thin.I_T,
             thin.closed ? "torsion constant of the thin-walled theory, Bredt's 4 Am\u00b2 / "
                           "\u222e ds / t"
                         : "torsion constant of the thin-walled theory, \u03a3 b t\u00b3 / 3"}};
}

// The numbers of a table are turned into text before its first line is written, because a
// NumberColumn is built from all of them at once.
std::string textReport(const SectionValues &values, const std::vector<CheckRow> &check,
                       char separator, const torsion::Result *torsion,
                       const torsion::ThinWalled *thin)
{
    const auto rows = reportRows(values);
    // Symbols hold Greek letters of several bytes: Iη is three bytes but two columns, so size()
    // would misalign them. The tables below reuse this width although it is measured here only;
    // the longest symbol of the torsion rows, "elements", has 8 columns and fits into the 9 of
    // "ky,bottom".
    std::size_t symbolWidth = 0;
    std::vector<std::string> numbers;
    for (const auto &row : rows) {
        symbolWidth = std::max(symbolWidth, columnsOf(row.symbol));
        numbers.push_back(readableText(row.value, separator));
    }
    const NumberColumn column(numbers, separator);

    // One ring gives "4 corners, counter-clockwise"; two can give "8 corners in 2 rings, 1 of them
    // a hole; the first clockwise". Several rings replace this text rather than extend it, and the
    // direction is added in both cases.
    std::string text = std::to_string(values.corners) + " corners, ";
    if (values.rings > 1) {
        text = std::to_string(values.corners) + " corners in " + std::to_string(values.rings) +
               " rings, " + std::to_string(values.holes) +
               (values.holes == 1 ? " of them a hole" : " of them holes") + "; the first ";
    }
    text += std::string(orientationName(values)) + "\n\n";
    // numbers was filled in the order of rows, so cell(i) belongs to rows[i].
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += padded(rows[i].symbol, symbolWidth) + " = " + column.cell(i) + "  " +
                rows[i].meaning + '\n';
    }
    if (torsion != nullptr) {
        // A column of their own: the warping constant's digits would widen the one above.
        const auto more = torsionRows(*torsion);
        std::vector<std::string> texts;
        for (const auto &row : more)
            texts.push_back(readableText(row.value, separator));
        const NumberColumn torsionColumn(texts, separator);
        text += "\nby finite elements, with \u03bd = 0";
        if (torsion->parts > 1)
            text += ", for " + std::to_string(torsion->parts) +
                    " separate parts turning together, each warping and bending on its own";
        text += ":\n";
        for (std::size_t i = 0; i < more.size(); ++i) {
            text += padded(more[i].symbol, symbolWidth) + " = " + torsionColumn.cell(i) + "  " +
                    more[i].meaning + '\n';
        }
    }
    // A single row has nothing to line up with, so its number goes in without a NumberColumn.
    if (thin != nullptr) {
        text += thin->closed ? "\nby the thin-walled theory of a closed cell:\n"
                             : "\nby the thin-walled theory of open sections:\n";
        for (const auto &row : thinWalledRows(*thin))
            text += padded(row.symbol, symbolWidth) + " = " + readableText(row.value, separator) +
                    "  " + row.meaning + '\n';
    }
    if (check.empty())
        return text;

    std::vector<std::string> plain;
    std::vector<std::string> lost;
    for (const auto &row : check) {
        // The dash keeps plain in step with check, so that cell(i) still belongs to check[i]; the
        // reason itself follows at the end of the line.
        plain.push_back(row.reason ? "-" : readableText(row.plain, separator));
        lost.push_back(digitsText(row.digitsLost));
        // Has to happen before lostColumn is built, which is given `separator` as the decimal
        // point: with ',' the text 3.1 becomes 3,1.
        std::replace(lost.back().begin(), lost.back().end(), '.', separator);
    }
    const NumberColumn plainColumn(plain, separator);
    const NumberColumn lostColumn(lost, separator);
    text += "\nthe same in plain doubles about the origin:\n";
    for (std::size_t i = 0; i < check.size(); ++i) {
        text += padded(check[i].symbol, symbolWidth) + " = " + plainColumn.cell(i) + "  " +
                lostColumn.cell(i) + " digits lost" +
                (check[i].reason ? std::string(": ") + check[i].reason : std::string()) + '\n';
    }
    return text;
}

// The rows of csv and json: the section values, then the torsion values and the thin-walled
// ones where there are any.
std::vector<ReportRow> machineRows(const SectionValues &values, const torsion::Result *torsion,
                                   const torsion::ThinWalled *thin)
{
    auto rows = reportRows(values);
    if (torsion != nullptr) {
        // Held in a variable because begin() and end() must come from the same vector; two calls
        // would give iterators into different ones.
        const auto more = torsionRows(*torsion);
        rows.insert(rows.end(), more.begin(), more.end());
    }
    // The key I_T_thin_walled differs from I_T, so both values can stand in one json object.
    if (thin != nullptr) {
        const auto more = thinWalledRows(*thin);
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

// The header has to be alone on the first line, since withShape inserts its rows right after it.
// Keys and reasons are written as they stand, without csvField, and so must hold no comma, quote
// or line break.
std::string csvReport(const SectionValues &values, const std::vector<CheckRow> &check,
                      const torsion::Result *torsion, const torsion::ThinWalled *thin)
{
    std::string text = "quantity,value\ncorners," + std::to_string(values.corners) + "\nrings," +
                       std::to_string(values.rings) + "\nholes," + std::to_string(values.holes) +
                       "\norientation," + orientationName(values) + '\n';
    const auto rows = machineRows(values, torsion, thin);
    for (const auto &row : rows)
        text += std::string(row.key) + ',' + exactText(row.value) + '\n';
    for (const auto &row : check) {
        // A value that is no number is left empty, with its reason on the next line.
        text +=
            std::string("plain_") + row.key + ',' + (row.reason ? "" : exactText(row.plain)) + '\n';
        if (row.reason)
            text += std::string("plain_reason_") + row.key + ',' + row.reason + '\n';
        text += std::string("digits_lost_") + row.key + ',' + digitsText(row.digitsLost) + '\n';
    }
    return text;
}

// The opening brace stands alone on the first line and a member follows on the next: withShape
// inserts its object between them, and that object ends with a comma. Keys and reasons are not
// escaped here.
std::string jsonReport(const SectionValues &values, const std::vector<CheckRow> &check,
                       const torsion::Result *torsion, const torsion::ThinWalled *thin)
{
    std::string text = "{\n  \"corners\": " + std::to_string(values.corners) +
                       ",\n  \"rings\": " + std::to_string(values.rings) +
                       ",\n  \"holes\": " + std::to_string(values.holes) +
                       ",\n  \"orientation\": \"" + orientationName(values) + '"';
    const auto rows = machineRows(values, torsion, thin);
    // Each member brings the comma before it, so the last one leaves none behind, whichever of the
    // optional parts are present.
    for (const auto &row : rows)
        text += ",\n  \"" + std::string(row.key) + "\": " + exactText(row.value);
    if (!check.empty()) {
        text += ",\n  \"check\": {";
        for (std::size_t i = 0; i < check.size(); ++i) {
            // The first entry has no comma before it. A check with a reason becomes {"plain":
            // null, "reason": "...", "digits_lost": 3.1}, one without has its number and no
            // "reason".
            text += std::string(i == 0 ? "\n" : ",\n") + "    \"" + check[i].key +
                    "\": {\"plain\": " +
                    (check[i].reason ? std::string("null, \"reason\": \"") + check[i].reason + '"'
                                     : exactText(check[i].plain)) +
                    ", \"digits_lost\": " + digitsText(check[i].digitsLost) + '}';
        }
        text += "\n  }";
    }
    return text + "\n}\n";
}
