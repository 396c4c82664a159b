// SPDX-License-Identifier: GPL-3.0-or-later

// Undo, redo and the two-column paste on the real window, played with the keys and buttons a
// user has: each kind of change is undone and redone to the byte, and each undo and redo
// redraws the outline as the change did; a spreadsheet's two columns fill both lists in one
// step, and a text that is not two clean columns is refused with both lists as they were.

#include "support/list_typing.h"
#include "support/modal_answerer.h"
#include "support/running_window.h"
#include "support/separator_scope.h"

#include "window/list_editing.h"
#include "window/values_window.h"

#include "classlib/item_edit_line.h"
#include "classlib/list_header.h"
#include "classlib/national.h"

#include <QAction>
#include <QClipboard>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

using namespace running;

namespace
{

// Both lists as one value, so that a comparison also catches a step that changed only one of them,
// or undid only half of a two-column paste.
struct Lists {
    QStringList y, z;
    friend bool operator==(const Lists &, const Lists &) = default;
};

Lists lists()
{
    return {itemsOf(Form1->EditListBox1), itemsOf(Form1->EditListBox2)};
}

// QCOMPARE finds this by the namespace of Lists and prints both lists when they differ.
// QTest::toString allocates the text, and the test framework deletes it.
char *toString(const Lists &lists)
{
    return QTest::toString("y: " + lists.y.join('|') + "  z: " + lists.z.join('|'));
}

ItemListView *viewOf(TEditListBox *list)
{
    return list->List();
}

// Replaces the clipboard's content and sends Ctrl+V to the list's view. It selects nothing itself:
// a caller that cares where the values land must set the selection first.
void pasteInto(TEditListBox *list, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(viewOf(list), Qt::Key_V, Qt::ControlModifier);
}

// Grey over the drawing area, so that only a refresh makes the outline appear again.
void greyOut()
{
    // Image() gives only read access, and the cast paints over the window's own picture. A picture
    // kept for a later comparison must therefore be taken with copy() beforehand.
    const_cast<QImage &>(area().Image()).fill(QColor(128, 128, 128));
}

using Change = std::function<void()>;

struct Selected {
    int y, z;
    friend bool operator==(const Selected &, const Selected &) = default;
};

char *toString(const Selected &selected)
{
    return QTest::toString(QStringLiteral("y %1, z %2").arg(selected.y).arg(selected.z));
}

// The rows selected now; before an undo or redo the test takes both selections away, so that
// only the step can have made them.
Selected selectedRows()
{
    return {viewOf(Form1->EditListBox1)->selectedRow(), viewOf(Form1->EditListBox2)->selectedRow()};
}

void clearSelections()
{
    viewOf(Form1->EditListBox1)->clearSelection();
    viewOf(Form1->EditListBox2)->clearSelection();
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Selected)

class ListEditingTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then runs the test of the same name once per
    // row; each run starts its own window.
    void everyChangeIsUndoneAndRedone_data();
    void everyChangeIsUndoneAndRedone();
    void twoColumnsFillBothLists_data();
    void twoColumnsFillBothLists();
    void malformedColumnsAreRefused_data();
    void malformedColumnsAreRefused();
    void fullListsRefuseTwoColumns();
    void ctrlIOpensTheValuesWindow();
};

void ListEditingTest::everyChangeIsUndoneAndRedone_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("step");
    // The row that undo and redo select, in y and in z (-1: none): the step's first row, in
    // the y list for a two-column paste.
    QTest::addColumn<Selected>("selected");

    QTest::newRow("typed") << Change([] { typeInto(Form1->EditListBox2, 3, "120"); })
                           << "Eingabe von „120“" << Selected{-1, 3};
    QTest::newRow("typed into the entry line")
        << Change([] { typeInto(Form1->EditListBox1, 6, "20"); }) << "Eingabe von „20“"
        << Selected{6, -1};
    QTest::newRow("new row, then Esc") << Change([] {
        clickRow(Form1->EditListBox1, 6);
        QTest::keyClick(viewOf(Form1->EditListBox1), Qt::Key_Insert);
        QTest::keyClick(Form1->EditListBox1->EditLine(), Qt::Key_Escape);
    }) << "Neue Zeile" << Selected{6, -1};
    QTest::newRow("deleted") << Change([] {
        clickRow(Form1->EditListBox1, 2);
        QTest::keyClick(viewOf(Form1->EditListBox1), Qt::Key_Delete);
    }) << "Löschen von „100“" << Selected{2, -1};
    QTest::newRow("moved up") << Change([] {
        clickRow(Form1->EditListBox2, 3);
        QTest::mouseClick(Form1->EditListBox2->Header()->button(ListHeader::Up), Qt::LeftButton);
    }) << "Verschieben nach oben"
                              << Selected{-1, 2};
    QTest::newRow("moved down") << Change([] {
        clickRow(Form1->EditListBox1, 0);
        QTest::mouseClick(Form1->EditListBox1->Header()->button(ListHeader::Down), Qt::LeftButton);
    }) << "Verschieben nach unten"
                                << Selected{0, -1};
    QTest::newRow("pasted, one column") << Change([] {
        clickRow(Form1->EditListBox1, 1);
        pasteInto(Form1->EditListBox1, "10\n20\n");
    }) << "Einfügen von 2 Werten" << Selected{1, -1};
    QTest::newRow("pasted, two columns") << Change([] {
        clickRow(Form1->EditListBox2, 3);
        pasteInto(Form1->EditListBox2, "120\t140\n130\t145\n140\t150\n");
    }) << "Einfügen von 3 Ecken" << Selected{3, -1};
}

// Each change starts from the design's lists, drawn by a click into the list; the pictures
// after the change's own refresh and before it are what undo and redo must draw again.
void ListEditingTest::everyChangeIsUndoneAndRedone()
{
    QFETCH(Change, change);
    QFETCH(QString, step);
    QFETCH(Selected, selected);

    StartedForm1 started;
    QVERIFY(showActive(started));
    ListEditing &editing = ListEditingOf(*Form1);
    ModalAnswerer boxes(QStringList{});
    clickIntoList(Form1->EditListBox1);
    const Lists before = lists();
    const QImage beforePicture = area().Image().copy();

    change();
    settle();
    const Lists after = lists();
    const QImage afterPicture = area().Image().copy();
    QVERIFY(after != before);
    QCOMPARE(editing.Stack()->count(), 1);
    QCOMPARE(editing.UndoAction()->text(), "&Rückgängig: " + step);
    QCOMPARE(editing.RedoAction()->text(), QString("&Wiederherstellen"));

    greyOut();
    clearSelections();
    QTest::keyClick(viewOf(Form1->EditListBox1), Qt::Key_Z, Qt::ControlModifier);
    settle();
    QCOMPARE(lists(), before);
    QVERIFY(area().Image() == beforePicture);
    QCOMPARE(selectedRows(), selected);
    QCOMPARE(editing.RedoAction()->text(), "&Wiederherstellen: " + step);
    QVERIFY(!editing.UndoAction()->isEnabled());

    greyOut();
    clearSelections();
    QTest::keyClick(viewOf(Form1->EditListBox2), Qt::Key_Y, Qt::ControlModifier);
    settle();
    QCOMPARE(lists(), after);
    QVERIFY(area().Image() == afterPicture);
    QCOMPARE(selectedRows(), selected);

    // The other key for redo, after one more undo.
    QTest::keyClick(viewOf(Form1->EditListBox2), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(lists(), before);
    QTest::keyClick(viewOf(Form1->EditListBox2), Qt::Key_Z,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(lists(), after);
    QCOMPARE(boxes.shown.size(), 0);
}

void ListEditingTest::twoColumnsFillBothLists_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<QStringList>("yBefore"); // the y list's corners before the paste
    QTest::addColumn<int>("selected");        // in the z list, which has the focus; -1 for none
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QStringList>("z");

    const QStringList y = designY, z = designZ;
    const QStringList yShort{"0", "100", "50"};
    QTest::newRow("tabs and decimal commas, before the entry lines")
        << '.' << y << -1 << "12,5\t7,25\n20\t30,0\n"
        << (y + QStringList{"12.5", "20", ""}) << (z + QStringList{"7.25", "30.0", ""});
    QTest::newRow("semicolons and CR LF, before the selected row")
        << '.' << y << 2 << "1;2\r\n3 ; 4\r\n"
        << QStringList{"0", "100", "1", "3", "100", "150", "50", "0", ""}
        << QStringList{"0", "0", "2", "4", "50", "150", "100", "50", ""};
    QTest::newRow("decimal commas kept where the comma is the separator")
        << ',' << y << -1 << "12,5;7,25\n"
        << (y + QStringList{"12,5", ""}) << (z + QStringList{"7,25", ""});
    // A row of the z list below the end of the shorter y list: y takes the corners before its
    // own entry line, not after it (row 4) nor beyond its end (row 6).
    QTest::newRow("selected below the shorter y list's entry line")
        << '.' << yShort << 4 << "1\t2\n"
        << (yShort + QStringList{"1", ""})
        << QStringList{"0", "0", "50", "150", "2", "100", "50", ""};
    QTest::newRow("selected below the shorter y list's end")
        << '.' << yShort << 6 << "1\t2\n3\t4\n"
        << (yShort + QStringList{"1", "3", ""}) << (z + QStringList{"2", "4", ""});
}

void ListEditingTest::twoColumnsFillBothLists()
{
    QFETCH(char, separator);
    QFETCH(QStringList, yBefore);
    QFETCH(int, selected);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, y);
    QFETCH(QStringList, z);

    SeparatorScope scope(separator);
    StartedForm1 started;
    QVERIFY(showActive(started));
    setItems(Form1->EditListBox1, yBefore);
    ListEditing &editing = ListEditingOf(*Form1);
    ModalAnswerer boxes(QStringList{});
    if (selected >= 0)
        clickRow(Form1->EditListBox2, selected);
    else
        clickIntoList(Form1->EditListBox2), viewOf(Form1->EditListBox2)->clearSelection();
    greyOut();
    pasteInto(Form1->EditListBox2, clipboard);
    settle();

    QCOMPARE(lists(), (Lists{y, z}));
    QCOMPARE(editing.Stack()->count(), 1);
    QCOMPARE(boxes.shown.size(), 0);
    // The paste ends with the refresh: the outline through the new corners, none of which
    // lies beyond the design's 150, so at its scale of 0.375, each corner on its nearest unit.
    QList<QPointF> corners;
    for (qsizetype i = 0; i + 1 < y.size(); ++i)
        corners << QPointF(std::round(QString(y[i]).replace(',', '.').toDouble() / 0.375),
                           std::round(QString(z[i]).replace(',', '.').toDouble() / 0.375));
    QCOMPARE(outlineDifferences(corners), QString());
}

void ListEditingTest::malformedColumnsAreRefused_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("message");

    QTest::newRow("mixed, the first line of one value")
        << "1\n2\t3\n"
        << "Einfügen abgelehnt: Zeile 1 hat nur einen Wert, die Zeilen davor oder danach zwei.";
    QTest::newRow("mixed") << "1\t2\n3\n4\t5\n"
                           << "Einfügen abgelehnt: Zeile 2 hat nur einen Wert, die Zeilen davor "
                              "oder danach zwei.";
    QTest::newRow("three columns") << "1;2\n3;4;5\n"
                                   << "Einfügen abgelehnt: Zeile 2 hat mehr als zwei Werte.";
    QTest::newRow("a heading") << "y\tz\n1\t2\n"
                               << "Einfügen abgelehnt: Zeile 1 hat einen Wert, der keine Zahl "
                                  "ist: „y“.";
    QTest::newRow("an empty cell") << "1\t2\n\t4\n"
                                   << "Einfügen abgelehnt: Zeile 2 hat einen leeren Wert.";
}

void ListEditingTest::malformedColumnsAreRefused()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, message);

    StartedForm1 started;
    QVERIFY(showActive(started));
    ListEditing &editing = ListEditingOf(*Form1);
    clickIntoList(Form1->EditListBox1);
    const Lists before = lists();
    // Has to exist before the paste, because the refusal opens its box while the key is being
    // handled; the one "&OK" answers it.
    ModalAnswerer boxes({"&OK"});
    pasteInto(Form1->EditListBox1, clipboard);
    settle();
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.front().title, QString("Einfügen"));
    QCOMPARE(boxes.shown.front().text, message);
    QCOMPARE(lists(), before);
    // A refused paste leaves no step either, so a following undo could not touch the lists.
    QCOMPARE(editing.Stack()->count(), 0);
}

// The limit holds for both lists: a z list with room left does not take a paste that the full
// y list cannot.
void ListEditingTest::fullListsRefuseTwoColumns()
{
    StartedForm1 started;
    QVERIFY(showActive(started));
    ListEditing &editing = ListEditingOf(*Form1);
    QStringList full;
    for (int i = 0; i < 65'536; ++i)
        full << QString::number(i % 150);
    // Fills only y up to the limit; z keeps its few rows and is the list pasted into.
    setItems(Form1->EditListBox1, full);
    clickIntoList(Form1->EditListBox2);
    const Lists before = lists();
    ModalAnswerer boxes({"&OK"});
    pasteInto(Form1->EditListBox2, "1\t2\n");
    settle();
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.shown.front().text.contains("65536"));
    // QVERIFY rather than QCOMPARE keeps 65,536 values out of a failure message.
    QVERIFY(lists() == before);
    // Neither the filling by setItems nor the refused paste may leave a step.
    QCOMPARE(editing.Stack()->count(), 0);
}

void ListEditingTest::ctrlIOpensTheValuesWindow()
{
    StartedForm1 started;
    QVERIFY(showActive(started));
    ListEditingOf(*Form1);
    // Shows that the key below creates the window, rather than finding one that start-up had
    // already made.
    QVERIFY(!FindValuesWindow(*Form1));
    QTest::keyClick(viewOf(Form1->EditListBox1), Qt::Key_I, Qt::ControlModifier);
    ValuesWindow *values = FindValuesWindow(*Form1);
    QVERIFY(values);
    QVERIFY(values->isVisible());
    QCOMPARE(values->windowTitle(), QString("Querschnittswerte"));
    // Once more: the same window, not a second one.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(viewOf(Form1->EditListBox1), Qt::Key_I, Qt::ControlModifier);
    // Counts the main window's children of this type, hidden ones included, so a second window
    // would be noticed even if it were not shown.
    QCOMPARE(Form1->findChildren<ValuesWindow *>().size(), 1);
}

QTEST_MAIN(ListEditingTest)
#include "list_editing_test.moc"
