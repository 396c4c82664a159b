// SPDX-License-Identifier: GPL-3.0-or-later

// The values window's German for n-eck-werte's words: every quantity n-eck-werte reports has its
// meaning, and every reason and note n-eck-werte gives for a section of the lists reads in
// German with its numbers, quoted texts and options as they were, down to those of the finite
// elements that no list in a test reaches.

#include "window/values_words.h"

#include "section/report/report.h"

#include <QTest>

// Checks the window's two lookups of German words: GermanMeaning, which turns a quantity's key
// into its meaning, and GermanMessage, which turns a whole English message into a German one. The
// keys come from the rows the report functions build, so the first test follows the report without
// a list of its own. The messages are a table: Qt Test calls messagesReadInGerman_data first to
// fill it, then runs messagesReadInGerman once for each row, so one wrong translation does not
// hide the others.
class ValuesWordsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyQuantityHasItsMeaning()
    {
        // The rows serve for their keys alone, so default values do. Both calls below must return
        // the same type, or the braced list in the loop has no type to deduce. QVERIFY2 leaves the
        // function at the first key without a meaning and prints it.
        torsion::Result torsion;
        torsion.parts = 2;
        for (const auto &rows : {reportRows(SectionValues{}), torsionRows(torsion)})
            for (const ReportRow &row : rows)
                QVERIFY2(!GermanMeaning(row.key).empty(), row.key);
        // The loop above relies on this: if an unknown key gave back some text, no missing meaning
        // could show there.
        QVERIFY(GermanMeaning("no_such_key").empty());
    }

    // Qt Test finds this function by the suffix _data. The English texts are literal copies, so a
    // message reworded in n-eck-werte has to be reworded here too.
    void messagesReadInGerman_data()
    {
        // The columns have to stand before the first row, and their order is the order in which
        // each row streams its values.
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        // Both literals are decoded as UTF-8, which the umlauts and the German quotation marks
        // need.
        auto row = [](const char *name, const char *english, const char *german) {
            QTest::newRow(name) << QString::fromUtf8(english) << QString::fromUtf8(german);
        };

        row("no number", "'1,5x' is not a number", "„1,5x“ ist keine Zahl");
        // The quoted text holds an apostrophe itself: a match that ended at the next quote would
        // take "it" and leave "s'" over.
        row("quoted text with quotes", "'it's' is not a number", "„it's“ ist keine Zahl");
        // The largest double is about 1.8e308, so 1e400 is a well-formed number that none can
        // hold.
        row("out of range", "'1e400' is out of range",
            "„1e400“ liegt außerhalb des Zahlenbereichs");
        row("one number", "only one number; a corner needs y and z",
            "nur eine Zahl; eine Ecke braucht y und z");
        row("a corner twice", "corner 12 is the same point as corner 11 (line 11)",
            "Ecke 12 ist derselbe Punkt wie Ecke 11 (Zeile 11)");
        row("no corners", "no corners; a section needs at least 3",
            "keine Ecken; ein Querschnitt braucht mindestens 3");
        // One corner takes the singular "Ecke", two take "Ecken", hence a row for each.
        row("one corner", "only 1 corner; a section needs at least 3",
            "nur 1 Ecke; ein Querschnitt braucht mindestens 3");
        row("two corners", "only 2 corners; a section needs at least 3",
            "nur 2 Ecken; ein Querschnitt braucht mindestens 3");
        row("on one line", "the area is zero: all 17 corners lie on one line",
            "die Fläche ist null: alle 17 Ecken liegen auf einer Geraden");
        // Ten values keep their order: four corners, each with its line, then the point. They have
        // to pass as text: -2.25e-7 read as a number and printed with printf's %g would become
        // -2.25e-07.
        row("crossing",
            "the outline crosses itself: the edge from corner 1 (line 1) to corner 2 (line 2) and "
            "the edge from corner 10 (line 10) to corner 11 (line 11) meet at (0.5, -2.25e-7)",
            "der Umriss schneidet sich selbst: die Kante von Ecke 1 (Zeile 1) zu Ecke 2 (Zeile 2) "
            "und die Kante von Ecke 10 (Zeile 10) zu Ecke 11 (Zeile 11) treffen sich in (0.5, "
            "-2.25e-7)");
        row("beyond a double", "the section's values lie beyond the range of a double",
            "die Werte des Querschnitts liegen außerhalb des Zahlenbereichs (double)");
        // SIZE is translated and the program's name put before the option, while --mesh itself
        // stays as it is typed.
        row("too many corners for the mesh",
            "note: no torsion values for more than 20000 corners; --mesh SIZE computes them",
            "Hinweis: keine Torsionswerte bei mehr als 20000 Ecken; n-eck-werte --mesh GRÖSSE "
            "berechnet sie");
        row("a thin wall",
            "note: no torsion values: a wall 0.001 thick in a section 1000 across would need "
            "about 3.5e+07 elements for the wanted accuracy, more than 2000000; --mesh SIZE "
            "computes the values on a coarser mesh; the thin-walled values stand instead",
            "Hinweis: keine Torsionswerte: eine Wand der Dicke 0.001 in einem Querschnitt der "
            "Breite 1000 bräuchte für die gewünschte Genauigkeit etwa 3.5e+07 Elemente, mehr als "
            "2000000; n-eck-werte --mesh GRÖSSE berechnet die Werte auf einem gröberen Netz; "
            "n-eck-werte gibt stattdessen die Werte der Theorie dünnwandiger Querschnitte");
        // This message begins like the one before and parts from it only at "needs" against "would
        // need", so the first words do not tell the two apart.
        row("a thin wall whatever the size",
            "note: no torsion values: a wall 0.01 thick in a section 500 across needs about "
            "4e+06 elements whatever the mesh size, more than 2000000",
            "Hinweis: keine Torsionswerte: eine Wand der Dicke 0.01 in einem Querschnitt der "
            "Breite 500 braucht bei jeder Netzweite etwa 4e+06 Elemente, mehr als 2000000");
        row("mesh too large",
            "note: no torsion values: the mesh would need more than 2000000 elements; choose a "
            "larger mesh size",
            "Hinweis: keine Torsionswerte: das Netz bräuchte mehr als 2000000 Elemente; eine "
            "größere Netzweite ist zu wählen");
        row("rings touch",
            "note: no torsion values: the rings cross or touch, so the section "
            "cannot be meshed",
            "Hinweis: keine Torsionswerte: die Umrisse schneiden oder berühren sich, daher lässt "
            "sich der Querschnitt nicht vernetzen");
        row("corners coincide",
            "note: no torsion values: two corners of the rings coincide, so the section cannot "
            "be meshed",
            "Hinweis: keine Torsionswerte: zwei Ecken der Umrisse fallen zusammen, daher lässt "
            "sich der Querschnitt nicht vernetzen");
        row("no area to mesh",
            "note: no torsion values: the section has no area that can be meshed",
            "Hinweis: keine Torsionswerte: der Querschnitt hat keine Fläche, die sich vernetzen "
            "lässt");
        row("no extent", "note: no torsion values: the section has no extent that can be meshed",
            "Hinweis: keine Torsionswerte: der Querschnitt hat keine Ausdehnung, die sich "
            "vernetzen lässt");
        // The English ending is that of the two rows on rings and corners, but the German has "er"
        // here, since the section is already named in the same sentence.
        row("mesh does not cover",
            "note: no torsion values: the mesh does not cover the section, so the section cannot "
            "be meshed",
            "Hinweis: keine Torsionswerte: das Netz deckt den Querschnitt nicht ab, daher lässt "
            "er sich nicht vernetzen");
        row("not positive definite",
            "note: no torsion values: the stiffness matrix of the mesh is not positive definite",
            "Hinweis: keine Torsionswerte: die Steifigkeitsmatrix des Netzes ist nicht positiv "
            "definit");
        row("warping constant too large",
            "note: no torsion values: the section's size puts its warping constant beyond the "
            "range of a double",
            "Hinweis: keine Torsionswerte: bei dieser Größe des Querschnitts liegt sein "
            "Wölbwiderstand außerhalb des Zahlenbereichs (double)");
        row("torsion values too large",
            "note: no torsion values: the torsion values lie beyond the range of a double",
            "Hinweis: keine Torsionswerte: die Torsionswerte liegen außerhalb des Zahlenbereichs "
            "(double)");
        row("ring without area", "note: no torsion values: ring 2 has no area",
            "Hinweis: keine Torsionswerte: Umriss 2 hat keine Fläche");
        // This text has a translation of its own, unlike the next one, which comes back unchanged.
        row("unknown error", "unknown error", "unbekannter Fehler");
        // What the table does not know stays, so that nothing of it is lost.
        row("an unknown message", "std::bad_alloc", "std::bad_alloc");
    }

    void messagesReadInGerman()
    {
        // QFETCH looks the value up by the variable's name and type, so both must match the column
        // added above.
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(GermanMessage(english), german);
    }
};

// The macro supplies main() with an application object. The .moc include after it brings in the
// code moc generates for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(ValuesWordsTest)
#include "values_words_test.moc"
