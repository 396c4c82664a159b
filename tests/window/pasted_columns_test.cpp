// SPDX-License-Identifier: GPL-3.0-or-later

// How a clipboard text becomes one column, two columns or a refusal: one row per text.

#include "window/pasted_columns.h"

#include <QTest>

using Kind = PastedColumns::Kind;
// QTest stores each cell of a data table in a QVariant, so Kind has to be a known metatype before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Kind)

class PastedColumnsTest : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
};

// Qt Test pairs this with texts() by the _data suffix and runs texts() once for each row. The
// values of a row are streamed in the order of the columns below and must have exactly their
// types, hence the explicit QStringList and the char literals.
void PastedColumnsTest::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("separator");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QString>("refusal");

    // Stands for a column that stays empty: the second one of a one-column text, and both of a
    // refused text, which hands over no partial values.
    const QStringList none;
    // The first two line ends close "1,5" and " abc"; the third closes an empty line, which counts
    // as a value. The leading blank and the comma stay, although the separator is a point.
    QTest::newRow("one column, kept as typed")
        << "1,5\n abc\n\n"
        << '.' << Kind::OneColumn << QStringList{"1,5", " abc", ""} << none << "";
    QTest::newRow("nothing") << "" << '.' << Kind::OneColumn << none << none << "";
    QTest::newRow("tabs, decimal comma to point")
        << "1,5\t-2\r\n3\t4,25\r\n"
        << '.' << Kind::TwoColumns << QStringList{"1.5", "3"} << QStringList{"-2", "4.25"} << "";
    // Blanks around a field are dropped, and the last line counts without a line end.
    QTest::newRow("semicolons with blanks, comma kept under a comma locale")
        << " 1,5 ; 2 \n7;8" << ',' << Kind::TwoColumns << QStringList{"1,5", "7"}
        << QStringList{"2", "8"} << "";
    // A tab separates where there is one, so a semicolon inside a tab's field is no separator,
    // and the field is no number.
    QTest::newRow("tab before semicolon")
        << "1;2\t3\n"
        << '.' << Kind::Refused << none << none
        << "Einfügen abgelehnt: Zeile 1 hat einen Wert, der keine Zahl ist: „1;2“.";
    QTest::newRow("mixed") << "1\t2\n3\n"
                           << '.' << Kind::Refused << none << none
                           << "Einfügen abgelehnt: Zeile 2 hat nur einen Wert, die Zeilen davor "
                              "oder danach zwei.";
    // Every line has its say in the decision, not the first alone, and each line's own
    // separator splits it.
    QTest::newRow("mixed, the first line of one value")
        << "1\n2\t3\n"
        << '.' << Kind::Refused << none << none
        << "Einfügen abgelehnt: Zeile 1 hat nur einen Wert, die Zeilen davor oder danach zwei.";
    QTest::newRow("mixed, only the last line of two values")
        << "1\n2\n3;4" << '.' << Kind::Refused << none << none
        << "Einfügen abgelehnt: Zeile 1 hat nur einen Wert, die Zeilen davor oder danach zwei.";
    QTest::newRow("a tab in one line, a semicolon in the next")
        << "1\t2\n3;4\n"
        << '.' << Kind::TwoColumns << QStringList{"1", "3"} << QStringList{"2", "4"} << "";
    QTest::newRow("a trailing tab is a third value")
        << "1\t2\t\n"
        << '.' << Kind::Refused << none << none
        << "Einfügen abgelehnt: Zeile 1 hat mehr als zwei Werte.";
    QTest::newRow("an empty line between")
        << "1;2\n\n3;4\n"
        << '.' << Kind::Refused << none << none
        << "Einfügen abgelehnt: Zeile 2 hat nur einen Wert, die Zeilen davor oder danach zwei.";
    QTest::newRow("blank field") << "1;  \n"
                                 << '.' << Kind::Refused << none << none
                                 << "Einfügen abgelehnt: Zeile 1 hat einen leeren Wert.";
    QTest::newRow("exponent without digits")
        << "1e;2\n"
        << '.' << Kind::Refused << none << none
        << "Einfügen abgelehnt: Zeile 1 hat einen Wert, der keine Zahl ist: „1e“.";
}

void PastedColumnsTest::texts()
{
    QFETCH(QString, text);
    QFETCH(char, separator);
    QFETCH(Kind, kind);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QString, refusal);

    // The separator is an argument, so the result does not hang on the locale of the machine
    // running the test.
    const PastedColumns pasted = readPastedColumns(text.toStdString(), separator);
    // Turns the parser's std::string lists into QStringList, the type of the expected columns, for
    // which QCOMPARE reports the first differing entry.
    auto listed = [](const std::vector<std::string> &texts) {
        QStringList list;
        for (const std::string &t : texts)
            list << QString::fromStdString(t);
        return list;
    };
    // A failed QCOMPARE leaves the function, so a wrong kind is reported before the lists that
    // follow from it.
    QCOMPARE(pasted.kind, kind);
    QCOMPARE(listed(pasted.first), first);
    QCOMPARE(listed(pasted.second), second);
    QCOMPARE(QString::fromStdString(pasted.refusal), refusal);
}

QTEST_APPLESS_MAIN(PastedColumnsTest)
#include "pasted_columns_test.moc"
