// SPDX-License-Identifier: GPL-3.0-or-later

// The section file: every pair of lists the window can hold comes back from the text it
// writes, byte for byte; files as n-eck-werte reads them give the lists a user expects; rows
// the format cannot hold are found, with their number.

#include "window/section_file.h"

#include <QTest>

// Data-driven tests of four plain string functions: the section file's writer, its reader, the
// check for rows it cannot hold and the lookup of a comment. The metatype declaration lets
// SectionLists travel through QTest's table columns. A slot with a _data partner runs once per
// table row and fetches its input and expectation from it. Lists are compared as the texts that
// shown() makes of them, so a failure displays the items themselves.
Q_DECLARE_METATYPE(SectionLists)

namespace
{

using Texts = std::vector<std::string>;

// Brackets around each item keep blanks and empty items visible: the list "1", "" becomes "[1]
// []", while "1" alone becomes "[1]".
QString shown(const SectionLists &lists)
{
    auto join = [](const Texts &column) {
        QStringList texts;
        for (const std::string &text : column)
            texts << "[" + QString::fromStdString(text) + "]";
        return texts.join(' ');
    };
    return "y " + join(lists.y) + " / z " + join(lists.z);
}

} // namespace

class SectionFileTest : public QObject
{
    Q_OBJECT

private slots:
    void listsComeBackByteForByte_data();
    void listsComeBackByteForByte();
    void writtenText();
    void filesAsWerteReadsThem_data();
    void filesAsWerteReadsThem();
    void unsavableRows_data();
    void unsavableRows();
    void commentAfter();
};

void SectionFileTest::listsComeBackByteForByte_data()
{
    QTest::addColumn<SectionLists>("lists");
    QTest::newRow("design") << SectionLists{{"0", "100", "100", "150", "50", "0"},
                                            {"0", "0", "50", "150", "100", "50"}};
    QTest::newRow("none") << SectionLists{};
    QTest::newRow("z shorter") << SectionLists{{"1", "2", "3"}, {"4"}};
    QTest::newRow("y shorter") << SectionLists{{"1"}, {"4", "5", "6"}};
    QTest::newRow("y empty") << SectionLists{{}, {"4", "5"}};
    QTest::newRow("empty items inside") << SectionLists{{"1", "", "3"}, {"", "", "6"}};
    // The shorter list is padded with empty fields, so the rows alone cannot tell padding from
    // real empty items. Here three rows are written, and the count comment (y: 2, z: 3) is what
    // ends y after two items and keeps both empty ones of z.
    QTest::newRow("empty last items") << SectionLists{{"1", ""}, {"2", "", ""}};
    QTest::newRow("blanks kept") << SectionLists{{" 1", "2 ", "  "}, {"3  ", " ", "4"}};
    // The "#" in z is allowed because y's "1;2" stands before it on the line; after a blank y the
    // row would read as a comment.
    QTest::newRow("no numbers") << SectionLists{{"abc", "1;2", "1,5"}, {"x y", "#", "-"}};
    QTest::newRow("unicode") << SectionLists{{"½", "１２"}, {"∞", "ß"}};
    // Quotes, the names y and z and trailing semicolons are dropped from the files of
    // filesAsWerteReadsThem, but must survive in a file the window wrote itself.
    QTest::newRow("quotes and separators kept")
        << SectionLists{{"\"1\"", "y", "3;"}, {"\"2\";", "z", "4 5"}};
}

void SectionFileTest::listsComeBackByteForByte()
{
    QFETCH(SectionLists, lists);
    // The round trip holds only for lists without an unsavable row, so a table entry that breaks
    // this precondition fails here and not at the comparison.
    QVERIFY(!FindUnsavableRow(lists));
    const std::string text = SectionFileText(lists, "n-Eck 0.1.0, 2026-12-22 12:00");
    const SectionLists read = ReadSectionFile(text);
    QCOMPARE(shown(read), shown(lists));
}

// Pins the exact layout: the given comment, the count comment, then one tab in every row. Row 3
// has no z item and still ends in its tab.
void SectionFileTest::writtenText()
{
    const std::string text =
        SectionFileText({{"0", "1.50", " 7"}, {"0", "+2"}}, "n-Eck 0.1.0, 2026-12-22 12:00");
    QCOMPARE(QString::fromStdString(text), QString("# n-Eck 0.1.0, 2026-12-22 12:00\n"
                                                   "# y: 3 Werte, z: 2 Werte\n"
                                                   "0\t0\n"
                                                   "1.50\t+2\n"
                                                   " 7\t\n"));
}

void SectionFileTest::filesAsWerteReadsThem_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<SectionLists>("lists");
    QTest::newRow("tabs") << QByteArray("1\t2\n3\t4\n") << SectionLists{{"1", "3"}, {"2", "4"}};
    QTest::newRow("blanks") << QByteArray("  1   2  \n3 4") << SectionLists{{"1", "3"}, {"2", "4"}};
    QTest::newRow("semicolons") << QByteArray("1;2\n3 ; 4\n")
                                << SectionLists{{"1", "3"}, {"2", "4"}};
    QTest::newRow("decimal commas") << QByteArray("1,5\t2,25\n") << SectionLists{{"1,5"}, {"2,25"}};
    QTest::newRow("CR LF and BOM") << QByteArray("\xEF\xBB\xBF"
                                                 "1\t2\r\n3\t4\r\n")
                                   << SectionLists{{"1", "3"}, {"2", "4"}};
    QTest::newRow("comments and blank lines")
        << QByteArray("# a\n\n   \n1\t2\n  # b\n3\t4\n#\n") << SectionLists{{"1", "3"}, {"2", "4"}};
    // A row without a second field adds nothing to z, so the lists end with different lengths.
    QTest::newRow("one number") << QByteArray("1\t2\n3\n") << SectionLists{{"1", "3"}, {"2"}};
    QTest::newRow("three numbers: the rest is z's text")
        << QByteArray("1 2 3\n") << SectionLists{{"1"}, {"2 3"}};
    QTest::newRow("quoted fields: their texts")
        << QByteArray("\"1,5\";\"x y\"\n") << SectionLists{{"1,5"}, {"x y"}};
    QTest::newRow("column names skipped") << QByteArray("y;z\n1;2\n") << SectionLists{{"1"}, {"2"}};
    QTest::newRow("trailing separators")
        << QByteArray("0;0;\n1 ; 2 ;\n") << SectionLists{{"0", "1"}, {"0", "2"}};
    QTest::newRow("runs of tabs") << QByteArray("1\t\t2\n") << SectionLists{{"1"}, {"2"}};
    // Unlike a run of tabs, two semicolons are two separators: the first ends y's text, and the
    // second stays at the start of z's.
    QTest::newRow("empty field: the rest is z's text")
        << QByteArray("1;;2\n") << SectionLists{{"1"}, {";2"}};
    QTest::newRow("empty file") << QByteArray() << SectionLists{};
    // The count comment ends each list where it says, but it only ends them: rows it counts
    // that are not there do not appear, and only the first count comment counts.
    QTest::newRow("count cuts the lists")
        << QByteArray("# y: 1 Werte, z: 2 Werte\n1\t2\n3\t4\n5\t6\n")
        << SectionLists{{"1"}, {"2", "4"}};
    QTest::newRow("count beyond the rows adds none")
        << QByteArray("# y: 5 Werte, z: 4 Werte\n1\t2\n3\t\n")
        << SectionLists{{"1", "3"}, {"2", ""}};
    QTest::newRow("a later count comment is a comment")
        << QByteArray("# y: 2 Werte, z: 1 Werte\n1\t2\n# y: 1 Werte, z: 2 Werte\n3\t\n")
        << SectionLists{{"1", "3"}, {"2"}};
    // The first line lacks the z count and is passed over as an ordinary comment; the second then
    // cuts z to one item, dropping the 4.
    QTest::newRow("a malformed count comment is none")
        << QByteArray("# y: 1 Werte\n# y: 2 Werte, z: 1 Werte\n1\t2\n3\t4\n")
        << SectionLists{{"1", "3"}, {"2"}};
}

void SectionFileTest::filesAsWerteReadsThem()
{
    QFETCH(QByteArray, text);
    QFETCH(SectionLists, lists);
    QCOMPARE(shown(ReadSectionFile(std::string_view(text.constData(), text.size()))), shown(lists));
}

void SectionFileTest::unsavableRows_data()
{
    QTest::addColumn<SectionLists>("lists");
    QTest::addColumn<int>("row"); // 0: none
    QTest::addColumn<int>("reason");
    const int breakOrTab = UnsavableRow::LineBreakOrTab;
    const int comment = UnsavableRow::ReadsAsComment;
    QTest::newRow("fine") << SectionLists{{"1", "2"}, {"2", "#3"}} << 0 << 0;
    QTest::newRow("tab in z") << SectionLists{{"1", "2"}, {"1", "2\t3"}} << 2 << breakOrTab;
    QTest::newRow("line feed in y") << SectionLists{{"1\n"}, {"2"}} << 1 << breakOrTab;
    // The search runs to the end of the longer list, here to row 3, where z has no item.
    QTest::newRow("carriage return, shorter list")
        << SectionLists{{"1", "2", "\r"}, {"1"}} << 3 << breakOrTab;
    QTest::newRow("y starts with #") << SectionLists{{"1", " #2"}, {"1", "2"}} << 2 << comment;
    // The written line would be a blank, a tab and "#2", so its first visible character is the
    // "#".
    QTest::newRow("blank y, z starts with #")
        << SectionLists{{"1", " "}, {"1", "#2"}} << 2 << comment;
    QTest::newRow("y missing, z starts with #") << SectionLists{{}, {"#"}} << 1 << comment;
    QTest::newRow("the count comment")
        << SectionLists{{"# y: 9 Werte, z: 9 Werte"}, {"1"}} << 1 << comment;
}

void SectionFileTest::unsavableRows()
{
    QFETCH(SectionLists, lists);
    QFETCH(int, row);
    QFETCH(int, reason);
    const std::optional<UnsavableRow> found = FindUnsavableRow(lists);
    QCOMPARE(found ? found->row : 0, row);
    // The reason is compared only for a found row; the 0 in the "fine" entry is a filler.
    if (found)
        QCOMPARE(static_cast<int>(found->reason), reason);
}

// The first comment with the prefix wins, and the result runs to the end of its line, inner blanks
// included. Without a match there is no value, which "none" makes visible.
void SectionFileTest::commentAfter()
{
    const std::string text = "# n-Eck\n# Datei: /a b/c.txt\n1\t2\n# Datei: second\n";
    QCOMPARE(CommentAfter(text, "Datei: ").value_or("none"), std::string("/a b/c.txt"));
    QCOMPARE(CommentAfter(text, "Ordner: ").value_or("none"), std::string("none"));
}

QTEST_APPLESS_MAIN(SectionFileTest)
#include "section_file_test.moc"
