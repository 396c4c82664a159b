// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/values_words.h"

#include <QRegularExpression>

#include <map>
#include <utility>
#include <vector>

namespace
{

// In the order of n-eck-werte's report, by the same keys.
const std::map<std::string, std::string> kMeanings = {
    {"A", "Fläche, positiv für beide Umlaufrichtungen der Ecken"},
    {"ys", "Schwerpunkt, y"},
    {"zs", "Schwerpunkt, z"},
    {"Iy", "\u222b (z - zs)\u00b2 dA, um die Schwerachse parallel zu y"},
    {"Iz", "\u222b (y - ys)\u00b2 dA, um die Schwerachse parallel zu z"},
    {"Iyz", "Deviationsmoment, \u222b (y - ys)(z - zs) dA"},
    {"I_eta", "größeres Hauptträgheitsmoment"},
    {"I_zeta", "kleineres Hauptträgheitsmoment"},
    {"alpha", "Grad von y- zu \u03b7-Achse, gegen den Uhrzeigersinn"},
    {"i_y", "Trägheitsradius, \u221a(Iy / A)"},
    {"i_z", "Trägheitsradius, \u221a(Iz / A)"},
    {"i_eta", "Trägheitsradius, \u221a(I\u03b7 / A)"},
    {"i_zeta", "Trägheitsradius, \u221a(I\u03b6 / A)"},
    {"W_y_top", "Widerstandsmoment, Iy / (zmax - zs)"},
    {"W_y_bottom", "Widerstandsmoment, Iy / (zs - zmin)"},
    {"W_z_right", "Widerstandsmoment, Iz / (ymax - ys)"},
    {"W_z_left", "Widerstandsmoment, Iz / (ys - ymin)"},
    {"Iy_0", "\u222b z\u00b2 dA, um die y-Achse"},
    {"Iz_0", "\u222b y\u00b2 dA, um die z-Achse"},
    {"Iyz_0", "\u222b y z dA, bezogen auf den Ursprung"},
    {"perimeter", "Umfang, die Länge aller Umrisse"},
    {"y_pl", "plastische Nulllinie parallel zu z, y = ypl, halbiert A"},
    {"z_pl", "plastische Nulllinie parallel zu y, z = zpl, halbiert A"},
    {"W_pl_y", "plastisches Widerstandsmoment, \u222b |z - zpl| dA"},
    {"W_pl_z", "plastisches Widerstandsmoment, \u222b |y - ypl| dA"},
    {"shape_factor_y_top", "Formbeiwert, Wpl,y / Wy,top"},
    {"shape_factor_y_bottom", "Formbeiwert, Wpl,y / Wy,bottom"},
    {"shape_factor_z_right", "Formbeiwert, Wpl,z / Wz,right"},
    {"shape_factor_z_left", "Formbeiwert, Wpl,z / Wz,left"},
    {"eta_pl", "plastische Nulllinie parallel zu \u03b6, \u03b7 = \u03b7pl vom Schwerpunkt aus"},
    {"zeta_pl", "plastische Nulllinie parallel zu \u03b7, \u03b6 = \u03b6pl vom Schwerpunkt aus"},
    {"W_pl_eta", "plastisches Widerstandsmoment, \u222b |\u03b6 - \u03b6pl| dA"},
    {"W_pl_zeta", "plastisches Widerstandsmoment, \u222b |\u03b7 - \u03b7pl| dA"},
    {"I_T", "Torsionsträgheitsmoment (Saint-Venant)"},
    {"I_w", "Wölbwiderstand, \u222b \u03c9\u00b2 dA um den Schubmittelpunkt"},
    {"y_M", "Schubmittelpunkt, y"},
    {"z_M", "Schubmittelpunkt, z"},
    {"A_s_y", "Schubfläche für eine Kraft in y-Richtung"},
    {"A_s_z", "Schubfläche für eine Kraft in z-Richtung"},
    {"mesh_elements", "quadratische Dreieckselemente des Netzes"},
    {"mesh_size", "längste zulässige Elementkante, in dünnen Wänden weniger"},
    {"I_T_error", "geschätzter relativer Fehler von IT"},
    {"I_w_error", "geschätzter relativer Fehler von I\u03c9"},
    {"y_M_error", "geschätzter Fehler von yM, durch die halbe Diagonale des Querschnitts"},
    {"z_M_error", "geschätzter Fehler von zM, durch die halbe Diagonale des Querschnitts"},
    {"A_s_y_error", "geschätzter relativer Fehler von As,y"},
    {"A_s_z_error", "geschätzter relativer Fehler von As,z"},
    {"mesh_parts", "getrennte Teile, außerhalb des Querschnitts starr verbunden"},
};

// One step of the translation: where `english` matches, `german` takes its place. In the German
// text \1, \2 and so on stand for the groups captured by the pattern, so both halves have to be
// changed together when a group is added, removed or moved.
struct Phrase {
    QRegularExpression english;
    QString german;
};

// Both texts are read as UTF-8, which the umlauts and quotation marks of the German side need. The
// English side is a regular expression and not plain text: a parenthesis meant literally has to be
// escaped, as in "\\(line (\\d+)\\)", where the inner pair captures the number.
Phrase phrase(const char *english, const char *german)
{
    return {QRegularExpression(QString::fromUtf8(english)), QString::fromUtf8(german)};
}

// Longer phrases before the shorter ones they contain. A number or a quoted text is taken
// over as it is.
const std::vector<Phrase> &phrases()
{
    // Built on the first call and kept, so the patterns are not set up again for each message. The
    // order matters beyond the length of the phrases, because a later phrase sees what the earlier
    // ones have made of the text. Two crossing edges show it: the edge phrase first turns both
    // into "die Kante von Ecke 1 (Zeile 1) zu Ecke 2 (Zeile 2)" and the like, and only then can
    // "\\) and die Kante" match between them and "\\) meet at \\(" after the second. Moved above
    // the edge phrase, the "and" would stay English.
    static const std::vector<Phrase> table = {
        phrase("^note: ", "Hinweis: "),
        phrase("^'(.*)' is not a number$", "„\\1“ ist keine Zahl"),
        phrase("^'(.*)' is out of range$", "„\\1“ liegt außerhalb des Zahlenbereichs"),
        phrase("only one number; a corner needs y and z",
               "nur eine Zahl; eine Ecke braucht y und z"),
        phrase("corner (\\d+) is the same point as corner (\\d+) \\(line (\\d+)\\)",
               "Ecke \\1 ist derselbe Punkt wie Ecke \\2 (Zeile \\3)"),
        phrase("no corners; a section needs at least 3",
               "keine Ecken; ein Querschnitt braucht mindestens 3"),
        phrase("only 1 corner; a section needs at least 3",
               "nur 1 Ecke; ein Querschnitt braucht mindestens 3"),
        phrase("only (\\d+) corners; a section needs at least 3",
               "nur \\1 Ecken; ein Querschnitt braucht mindestens 3"),
        phrase("the area is zero: all (\\d+) corners lie on one line",
               "die Fläche ist null: alle \\1 Ecken liegen auf einer Geraden"),
        phrase("the outline crosses itself", "der Umriss schneidet sich selbst"),
        phrase("the edge from corner (\\d+) \\(line (\\d+)\\) to corner (\\d+) \\(line (\\d+)\\)",
               "die Kante von Ecke \\1 (Zeile \\2) zu Ecke \\3 (Zeile \\4)"),
        phrase("\\) and die Kante", ") und die Kante"),
        phrase("\\) meet at \\(", ") treffen sich in ("),
        phrase("the section's values lie beyond the range of a double",
               "die Werte des Querschnitts liegen außerhalb des Zahlenbereichs (double)"),
        phrase("no torsion values for more than (\\d+) corners; --mesh SIZE computes them",
               "keine Torsionswerte bei mehr als \\1 Ecken; n-eck-werte --mesh GRÖSSE berechnet "
               "sie"),
        phrase("no torsion values: ", "keine Torsionswerte: "),
        phrase("; the thin-walled values stand instead",
               "; n-eck-werte gibt stattdessen die Werte der Theorie dünnwandiger Querschnitte"),
        phrase("the rings cross or touch, so the section cannot be meshed",
               "die Umrisse schneiden oder berühren sich, daher lässt sich der Querschnitt nicht "
               "vernetzen"),
        phrase("two corners of the rings coincide, so the section cannot be meshed",
               "zwei Ecken der Umrisse fallen zusammen, daher lässt sich der Querschnitt nicht "
               "vernetzen"),
        phrase("the mesh would need more than (\\d+) elements; choose a larger mesh size",
               "das Netz bräuchte mehr als \\1 Elemente; eine größere Netzweite ist zu wählen"),
        phrase("the section has no area that can be meshed",
               "der Querschnitt hat keine Fläche, die sich vernetzen lässt"),
        phrase("the section has no extent that can be meshed",
               "der Querschnitt hat keine Ausdehnung, die sich vernetzen lässt"),
        phrase("the mesh does not cover the section, so the section cannot be meshed",
               "das Netz deckt den Querschnitt nicht ab, daher lässt er sich nicht vernetzen"),
        phrase("the stiffness matrix of the mesh is not positive definite",
               "die Steifigkeitsmatrix des Netzes ist nicht positiv definit"),
        phrase("a wall (\\S+) thick in a section (\\S+) across needs about (\\S+) elements "
               "whatever the mesh size, more than (\\d+)",
               "eine Wand der Dicke \\1 in einem Querschnitt der Breite \\2 braucht bei jeder "
               "Netzweite etwa \\3 Elemente, mehr als \\4"),
        phrase("a wall (\\S+) thick in a section (\\S+) across would need about (\\S+) elements "
               "for the wanted accuracy, more than (\\d+); --mesh SIZE computes the values on a "
               "coarser mesh",
               "eine Wand der Dicke \\1 in einem Querschnitt der Breite \\2 bräuchte für die "
               "gewünschte Genauigkeit etwa \\3 Elemente, mehr als \\4; n-eck-werte --mesh GRÖSSE "
               "berechnet die Werte auf einem gröberen Netz"),
        phrase("the section's size puts its warping constant beyond the range of a double",
               "bei dieser Größe des Querschnitts liegt sein Wölbwiderstand außerhalb des "
               "Zahlenbereichs (double)"),
        phrase("the torsion values lie beyond the range of a double",
               "die Torsionswerte liegen außerhalb des Zahlenbereichs (double)"),
        phrase("ring (\\d+) has no area", "Umriss \\1 hat keine Fläche"),
        phrase("^unknown error$", "unbekannter Fehler"),
    };
    return table;
}

} // namespace

// The key has to match exactly, including case: "A" gives the text for the area, "a" gives an
// empty string. That empty string is no error but the sign for valuesTableRows to keep the
// report's own meaning, so a new quantity in the report appears in the table even before it has an
// entry here.
std::string GermanMeaning(const std::string &key)
{
    const auto found = kMeanings.find(key);
    return found == kMeanings.end() ? std::string() : found->second;
}

// valuesTableRows puts this text into the `meaning` of a heading row, ahead of the torsion rows.
// It has to be UTF-8, since the window decodes it with QString::fromStdString.
std::string GermanFiniteElementHeading()
{
    return "mit finiten Elementen, für \u03bd = 0:";
}

// Only a count of 1 takes the singular, so 4 counter-clockwise corners give "4 Ecken, gegen den
// Uhrzeigersinn" and a count of 0 would read "0 Ecken".
std::string GermanSummary(std::size_t corners, bool counterClockwise)
{
    // The parentheses around both choices are needed, because ?: binds more weakly than +.
    return std::to_string(corners) + (corners == 1 ? " Ecke, " : " Ecken, ") +
           (counterClockwise ? "gegen den Uhrzeigersinn" : "im Uhrzeigersinn");
}

// Translates piece by piece, so a message put together from several phrases needs no entry of its
// own: "note: no torsion values: " followed by a reason becomes "Hinweis: keine Torsionswerte: "
// and the translated reason. What no phrase matches stays as it is, so an unknown message is still
// shown, in English, and a German text can be passed in as well.
QString GermanMessage(const QString &english)
{
    QString text = english;
    // Replaces every match of a phrase before going on to the next one. Patterns that begin with ^
    // are tested against the text as it stands by then, so they miss a message that has something
    // in front of it; callers add prefixes such as the row afterwards. With a captured number,
    // "only 2 corners; a section needs at least 3" becomes "nur 2 Ecken; ein Querschnitt braucht
    // mindestens 3".
    for (const Phrase &p : phrases())
        text.replace(p.english, p.german);
    return text;
}
