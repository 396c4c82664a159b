// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/edit_list_box.h"

#include "base/exceptions.h"
#include "classlib/canvas.h"
#include "classlib/item_edit_line.h"
#include "classlib/item_list_view.h"
#include "classlib/list_edit.h"
#include "classlib/list_header.h"

#include "support/modal_answerer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace
{

// Reads the whole list, the entry line included, so a shown box designed with "1" and "2" gives
// {"1", "2", ""}.
QStringList texts(const TStrings &items)
{
    QStringList result;
    for (int i = 0; i < items.Count(); ++i)
        result << QString::fromStdString(items.Get(i));
    return result;
}

// Builds the text form that the "Items" property takes. An empty list and a list of one empty
// string both give the empty text, which the property reads as no items.
std::string designText(const QStringList &items)
{
    return items.join(QStringLiteral("\r\n")).toStdString();
}

// A window with one edit list box as the program has it (121 by 402) and a push button to move
// the focus to. The window is shown, so the list already holds its entry line.
struct Window {
    // The items are set before the form is shown, because showing the box is what appends the
    // entry line. The handler captures this, so a Window must stay where it was built and not be
    // copied or moved.
    explicit Window(const QStringList &items)
    {
        box = new TEditListBox(&form);
        box->Name = "EditListBox1";
        box->SetProperty("Caption", std::string("y"));
        box->SetProperty("Items", designText(items));
        box->setGeometry(12, 10, 121, 402);
        box->OnEnter.Handler = [this](TComponent *sender) {
            ++enters;
            lastSender = sender;
        };
        other = new QPushButton(QStringLiteral("other"), &form);
        other->setGeometry(150, 10, 80, 26);
        form.resize(260, 430);
        form.show();
        form.activateWindow();
    }

    // Keys are sent to the focus widget, and there is one only while a window is active, so a test
    // waits for this before its first step.
    bool ready() { return QTest::qWaitForWindowActive(&form); }
    // What a window manager does when a dialog over the window closes (the offscreen platform
    // leaves no window active).
    bool reactivate()
    {
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }
    ItemListView *list() const { return box->List(); }
    // The point is in the viewport's coordinates, as the clicks in run() need it. For a row
    // scrolled out of sight it lies outside the viewport.
    QPoint rowCentre(int row) const { return list()->visualRect(box->Items.index(row)).center(); }
    // Gives the list the focus with `row` selected (-1: none) and starts counting OnEnter anew.
    void start(int row)
    {
        // Setting the focus can itself fire OnEnter, so the counter is cleared last; what a test
        // counts afterwards comes from its own steps.
        list()->setFocus(Qt::OtherFocusReason);
        list()->selectRow(row);
        if (row < 0)
            list()->selectionModel()->clearSelection();
        enters = 0;
        lastSender = nullptr;
    }

    // Parent of the box and the button and so their owner: both are deleted with it, and the two
    // pointers below must not be deleted by hand.
    QWidget form;
    TEditListBox *box = nullptr;
    QPushButton *other = nullptr;
    int enters = 0;
    TComponent *lastSender = nullptr;
};

// Acts like a user, one step at a time. Keys go to whichever widget has the focus, as the
// keyboard's would.
//   Return, Enter (keypad), Esc, Up, Down, Insert, Delete, Tab, Backtab  a key
//   type:<text>          typed characters
//   New, Del, BtnUp, BtnDown  a header button clicked
//   click:<row>, dclick:<row>  a (double) click on the row
//   other                a click on the other push button
void run(Window &window, const QStringList &steps)
{
    // "Up" and "Down" here are the arrow keys, while the header buttons of the same names are
    // "BtnUp" and "BtnDown". "Paste" and "Copy" are Ctrl+V and Ctrl+C. Backtab carries Shift, as a
    // keyboard sends it.
    const QMap<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {"Return", {Qt::Key_Return, Qt::NoModifier}},
        {"Enter", {Qt::Key_Enter, Qt::KeypadModifier}},
        {"Esc", {Qt::Key_Escape, Qt::NoModifier}},
        {"Up", {Qt::Key_Up, Qt::NoModifier}},
        {"Down", {Qt::Key_Down, Qt::NoModifier}},
        {"Insert", {Qt::Key_Insert, Qt::NoModifier}},
        {"Delete", {Qt::Key_Delete, Qt::NoModifier}},
        {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
        {"Backtab", {Qt::Key_Backtab, Qt::ShiftModifier}},
        {"Paste", {Qt::Key_V, Qt::ControlModifier}},
        {"Copy", {Qt::Key_C, Qt::ControlModifier}},
    };
    const QMap<QString, ListHeader::Button> buttons = {
        {"New", ListHeader::New},
        {"Del", ListHeader::Del},
        {"BtnUp", ListHeader::Up},
        {"BtnDown", ListHeader::Down},
    };
    for (const QString &step : steps) {
        // Asked anew for each step, since the step before may have opened or closed the edit line
        // and so moved the focus.
        QWidget *focused = QApplication::focusWidget();
        if (keys.contains(step)) {
            // A failed check leaves run() only, not the test that called it. A caller that should
            // stop as well has to ask QTest::currentTestFailed() afterwards, as keysAndButtons()
            // does.
            QVERIFY2(focused, qPrintable(step));
            QTest::keyClick(focused, keys[step].first, keys[step].second);
        } else if (step.startsWith("type:")) {
            // One by one: the first character may open the edit line, which takes the rest.
            for (const QChar character : step.mid(5)) {
                // With "type:95" on the list, the 9 goes to the list and the 5 to the edit line
                // that the 9 has opened.
                QVERIFY2(QApplication::focusWidget(), qPrintable(step));
                QTest::keyClicks(QApplication::focusWidget(), QString(character));
            }
        } else if (buttons.contains(step)) {
            // The header buttons take no focus, so an edit line that is open still has it when the
            // click arrives; storing the edit is then up to the button's action.
            QTest::mouseClick(window.box->Header()->button(buttons[step]), Qt::LeftButton);
        } else if (step.startsWith("click:")) {
            // An item view handles the mouse in its viewport, and the row's centre is given in the
            // viewport's coordinates, so the click goes there and not to the list itself.
            QTest::mouseClick(window.list()->viewport(), Qt::LeftButton, {},
                              window.rowCentre(step.mid(6).toInt()));
        } else if (step.startsWith("dclick:")) {
            QTest::mouseDClick(window.list()->viewport(), Qt::LeftButton, {},
                               window.rowCentre(step.mid(7).toInt()));
        } else if (step == "other") {
            QTest::mouseClick(window.other, Qt::LeftButton);
        } else {
            // A misspelt step fails the test; skipped silently, it could let a row pass that
            // expects nothing to change.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

QString repeated(const QString &piece, int times)
{
    return piece.repeated(times);
}

} // namespace

// Each test builds its own window, box or item list, so no items or selection carry over from one
// to the next. The clipboard is shared by the whole application, and the tests that use it
// therefore set it first. A slot with a _data partner runs once for each row of that table.
class EditListBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void keysAndButtons_data();
    void keysAndButtons();
    void enterFires_data();
    void enterFires();
    void enterHandlerMessageBoxShownOnce();
    void editLineOverScrolledRow();
    void editSurvivesWindowSwitch();
    void editLineTakes255Characters();
    void editLinePaste_data();
    void editLinePaste();
    void itemTextLimit_data();
    void itemTextLimit();
    void paste_data();
    void paste();
    void pasteLimit_data();
    void pasteLimit();
    void rowLimit_data();
    void rowLimit();
    void copy();
    void undoAndRedo_data();
    void undoAndRedo();
    void spliceModelChanges_data();
    void spliceModelChanges();
    void indexErrors_data();
    void indexErrors();
    void designItems_data();
    void designItems();
    void properties();
    void headerGeometry_data();
    void headerGeometry();
    void listColour_data();
    void listColour();
    void accessibility();
};

// With two designed items the rows are 0 and 1 and the entry line is row 2; with three it is row
// 3. In these rows OnEnter counts once when an edit ends back in the list or a button acts on a
// selected row. It counts zero while an edit is still open, when the focus has gone to the other
// button, and when there was no selection to act on.
void EditListBoxTest::keysAndButtons_data()
{
    QTest::addColumn<QStringList>("items"); // as designed; the entry line follows
    QTest::addColumn<int>("selected");      // before the steps; -1: none
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected"); // all items afterwards
    QTest::addColumn<int>("expectedSelected");
    // Where the focus is afterwards: "list", "other", or "edit:<text>", the edit line open
    // over the selected row holding <text>.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("enters");

    const QStringList two = {"1", "2"};
    const QStringList three = {"1", "2", "3"};
    // clang-format off
    QTest::newRow("value stored into the entry line appends a new one")
        << two << 2 << QStringList{"Return", "type:3", "Return"}
        << QStringList{"1", "2", "3", ""} << 2 << "list" << 1;
    QTest::newRow("keypad Enter stores as well")
        << two << 2 << QStringList{"Return", "type:3", "Enter"}
        << QStringList{"1", "2", "3", ""} << 2 << "list" << 1;
    // Only a stored value turns the entry line into an item. If empty text did so too, Return
    // pressed twice would add a blank row each time.
    QTest::newRow("empty text stored into the entry line appends none")
        << two << 2 << QStringList{"Return", "Return"}
        << QStringList{"1", "2", ""} << 2 << "list" << 1;
    // The 7 replaces the 1 because the whole text is selected on opening; with the caret merely at
    // one end the item would become "17" or "71".
    QTest::newRow("Enter opens with the text all selected")
        << two << 0 << QStringList{"Return", "type:7", "Return"}
        << QStringList{"7", "2", ""} << 0 << "list" << 1;
    // The item list still holds "1" while the edit line shows "9": nothing is stored until the
    // edit ends.
    QTest::newRow("a typed character opens the edit line holding it")
        << two << 0 << QStringList{"type:9"}
        << QStringList{"1", "2", ""} << 0 << "edit:9" << 0;
    // The opening character must not be left selected, or the 5 would replace the 9 and "5" would
    // be stored.
    QTest::newRow("a typed character replaces the text")
        << two << 0 << QStringList{"type:95", "Return"}
        << QStringList{"95", "2", ""} << 0 << "list" << 1;
    QTest::newRow("Esc leaves the item unchanged")
        << two << 0 << QStringList{"Return", "type:7", "Esc"}
        << QStringList{"1", "2", ""} << 0 << "list" << 1;
    // The typed 7 is dropped, so row 2 stays the entry line, and no second one appears. OnEnter
    // fires all the same, as the focus returns to the list.
    QTest::newRow("Esc on the entry line appends nothing")
        << two << 2 << QStringList{"type:7", "Esc"}
        << QStringList{"1", "2", ""} << 2 << "list" << 1;
    QTest::newRow("Up stores and selects the item above")
        << two << 1 << QStringList{"Return", "type:8", "Up"}
        << QStringList{"1", "8", ""} << 0 << "list" << 1;
    QTest::newRow("Down stores and selects the item below")
        << two << 0 << QStringList{"Return", "type:8", "Down"}
        << QStringList{"8", "2", ""} << 1 << "list" << 1;
    // Storing the 5 in row 2 appends a new entry line as row 3, and only then is there a row below
    // to select. Moving the selection before storing would leave it on row 2.
    QTest::newRow("Down from the entry line reaches the new entry line")
        << two << 2 << QStringList{"type:5", "Down"}
        << QStringList{"1", "2", "5", ""} << 3 << "list" << 1;
    QTest::newRow("Up in the top item stays there")
        << two << 0 << QStringList{"Return", "type:4", "Up"}
        << QStringList{"4", "2", ""} << 0 << "list" << 1;
    // The list has the focus before the double click, so the one OnEnter comes from the end of the
    // edit and not from the click.
    QTest::newRow("double-click opens with the text all selected")
        << two << -1 << QStringList{"dclick:1", "type:4", "Return"}
        << QStringList{"1", "4", ""} << 1 << "list" << 1;
    // The value is stored although the list does not get the focus back, so storing must not
    // depend on OnEnter, which stays at zero here.
    QTest::newRow("moving the focus elsewhere stores")
        << two << 0 << QStringList{"Return", "type:7", "other"}
        << QStringList{"7", "2", ""} << 0 << "other" << 0;
    // One click does three things in order: the 7 is stored in row 0, the edit line closes, and
    // row 1 is selected. Together they count as one OnEnter.
    QTest::newRow("clicking another row stores and selects it")
        << two << 0 << QStringList{"Return", "type:7", "click:1"}
        << QStringList{"7", "2", ""} << 1 << "list" << 1;
    QTest::newRow("keys without a selection do nothing")
        << two << -1 << QStringList{"type:5", "Return"}
        << QStringList{"1", "2", ""} << -1 << "list" << 0;
    // Without a selection the new row goes after the entry line, not before it. The old entry line
    // in row 2 becomes a blank item, and the edit line opens over row 3.
    QTest::newRow("New with nothing selected appends and opens the edit line")
        << two << -1 << QStringList{"New"}
        << QStringList{"1", "2", "", ""} << 3 << "edit:" << 0;
    // Row 3 is now the last row and so acts as the entry line: storing the 6 in it appends another
    // empty row, while the blank in row 2 stays.
    QTest::newRow("New with nothing selected, value stored")
        << two << -1 << QStringList{"New", "type:6", "Return"}
        << QStringList{"1", "2", "", "6", ""} << 3 << "list" << 1;
    // The new row takes index 2 and pushes the entry line to 3. The 6 is therefore not stored in
    // the last row, and no further row is appended.
    QTest::newRow("New with the entry line selected inserts before it")
        << two << 2 << QStringList{"New", "type:6", "Return"}
        << QStringList{"1", "2", "6", ""} << 2 << "list" << 1;
    QTest::newRow("New in the middle inserts before the selected item")
        << two << 1 << QStringList{"New"}
        << QStringList{"1", "", "2", ""} << 1 << "edit:" << 0;
    QTest::newRow("Insert works as New")
        << two << 2 << QStringList{"Insert", "type:6", "Return"}
        << QStringList{"1", "2", "6", ""} << 2 << "list" << 1;
    // The 7 is stored in row 0 first, then the new row is inserted above it and takes the 0, which
    // gives "0", "7", "2". Inserting before storing would put the 7 in the wrong row. OnEnter
    // counts once, for the second edit.
    QTest::newRow("New stores the open edit first")
        << two << 0 << QStringList{"Return", "type:7", "New", "type:0", "Return"}
        << QStringList{"0", "7", "2", ""} << 0 << "list" << 1;
    QTest::newRow("Del in the middle keeps the position")
        << three << 1 << QStringList{"Del"}
        << QStringList{"1", "3", ""} << 1 << "list" << 1;
    // Row 3 is the entry line itself. It can be deleted like an item, no new one takes its place,
    // and with no row left at index 3 the selection is empty.
    QTest::newRow("Del on the last item leaves none selected")
        << three << 3 << QStringList{"Del"}
        << three << -1 << "list" << 1;
    QTest::newRow("Delete works as Del")
        << three << 0 << QStringList{"Delete"}
        << QStringList{"2", "3", ""} << 0 << "list" << 1;
    QTest::newRow("Del without a selection does nothing")
        << three << -1 << QStringList{"Del"}
        << QStringList{"1", "2", "3", ""} << -1 << "list" << 0;
    // Storing the 9 turns row 3 into an item and appends a new entry line as row 4. Del then
    // removes the 9, and the entry line moves back to row 3, which stays selected.
    QTest::newRow("Del stores the open edit first")
        << three << 3 << QStringList{"type:9", "Del"}
        << QStringList{"1", "2", "3", ""} << 3 << "list" << 1;
    QTest::newRow("Up exchanges with the item above")
        << three << 1 << QStringList{"BtnUp"}
        << QStringList{"2", "1", "3", ""} << 0 << "list" << 1;
    // OnEnter fires though no item moved, so its handler cannot take a call as proof of a change.
    QTest::newRow("Up at the top changes nothing")
        << three << 0 << QStringList{"BtnUp"}
        << QStringList{"1", "2", "3", ""} << 0 << "list" << 1;
    QTest::newRow("Down exchanges with the item below")
        << three << 1 << QStringList{"BtnDown"}
        << QStringList{"1", "3", "2", ""} << 2 << "list" << 1;
    QTest::newRow("Down at the bottom changes nothing")
        << three << 3 << QStringList{"BtnDown"}
        << QStringList{"1", "2", "3", ""} << 3 << "list" << 1;
    // The 7 is stored in row 0 before the exchange and so moves down with its row: "7", "2", "3"
    // becomes "2", "7", "3", and the selection follows it to row 1.
    QTest::newRow("Down stores the open edit first")
        << three << 0 << QStringList{"Return", "type:7", "BtnDown"}
        << QStringList{"2", "7", "3", ""} << 1 << "list" << 1;
    QTest::newRow("Up and Down without a selection do nothing")
        << three << -1 << QStringList{"BtnUp", "BtnDown"}
        << QStringList{"1", "2", "3", ""} << -1 << "list" << 0;
    // clang-format on
}

void EditListBoxTest::keysAndButtons()
{
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(int, expectedSelected);
    QFETCH(QString, focus);
    QFETCH(int, enters);

    // The constructor shows the form, so from here on the items hold the entry line and the row's
    // expected list has to include it.
    Window window(items);
    QVERIFY(window.ready());
    window.start(selected);
    run(window, steps);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(texts(window.box->Items), expected);
    QCOMPARE(window.list()->selectedRow(), expectedSelected);
    const bool editing = focus.startsWith("edit:");
    QCOMPARE(window.box->IsEditing(), editing);
    QCOMPARE(window.box->EditLine()->isVisible(), editing);
    // The cast gives the choices a common type; without it the compiler could not settle on one
    // for the list and the push button.
    QWidget *focused = editing           ? window.box->EditLine()
                       : focus == "list" ? static_cast<QWidget *>(window.list())
                                         : window.other;
    QCOMPARE(QApplication::focusWidget(), focused);
    if (editing) {
        QCOMPARE(window.box->EditLine()->text(), focus.mid(5));
        // geometry() counts from the edit line's parent and visualRect() from the viewport, so
        // this also requires that both start at the same corner.
        QCOMPARE(window.box->EditLine()->geometry(),
                 window.list()->visualRect(window.box->Items.index(expectedSelected)));
    }
    QCOMPARE(window.enters, enters);
    // start() clears the sender, so with no OnEnter there is nothing to compare.
    if (enters > 0)
        QCOMPARE(window.lastSender, static_cast<TComponent *>(window.box));
}

// OnEnter stands for the user coming to the list from another control. Re-activating the window
// and closing a popup also hand the focus back to the list, but it was there before, so those rows
// expect none.
void EditListBoxTest::enterFires_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("enters");

    QTest::newRow("click") << "click" << 1;
    QTest::newRow("Tab") << "Tab" << 1;
    QTest::newRow("Backtab") << "Backtab" << 1;
    QTest::newRow("window re-activated") << "reactivate" << 0;
    QTest::newRow("popup closed") << "popup" << 0;
}

void EditListBoxTest::enterFires()
{
    QFETCH(QString, how);
    QFETCH(int, enters);

    Window window({"1", "2"});
    QVERIFY(window.ready());
    // The last two cases need the list to have the focus already, so that it gets it back; the
    // others need it to start on the button, so that it arrives.
    if (how == "reactivate" || how == "popup")
        window.start(0);
    else
        window.other->setFocus(Qt::OtherFocusReason);
    // Needed for the branch that skips start(): showing the window may already have given the list
    // the focus and counted an OnEnter.
    window.enters = 0;

    if (how == "click") {
        run(window, {"click:1"});
    } else if (how == "Tab" || how == "Backtab") {
        // Both directions lead from the button to the list, because the list and the button are
        // the only focus stops while the edit line is hidden.
        run(window, {how});
    } else if (how == "reactivate") {
        QWidget elsewhere;
        elsewhere.resize(100, 100);
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(window.reactivate());
    } else if (how == "popup") {
        QMenu menu;
        menu.addAction(QStringLiteral("entry"));
        // Set up before exec(), which does not return until the menu has closed.
        QTimer::singleShot(50, &menu, &QMenu::close);
        menu.exec(window.form.mapToGlobal(QPoint(20, 20)));
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.list()));
    // Lets events still waiting be delivered before the count is read. Without it a wrong OnEnter
    // that comes late would go unseen in the rows that expect zero.
    QCoreApplication::processEvents();
    QCOMPARE(window.enters, enters);
}

// The program's OnEnter may show an error in a message box; its closing gives the focus back to
// the list, which must not run the handler again (and show the box again, without end).
void EditListBoxTest::enterHandlerMessageBoxShownOnce()
{
    Window window({"1", "2"});
    QVERIFY(window.ready());
    window.other->setFocus(Qt::OtherFocusReason);
    int shown = 0;
    // Return on the box, its default button.
    ModalAnswerer answerer({"key:Return", "key:Return"});
    // Replaces the counting handler of Window, so enters stays at zero here and shown is what
    // counts.
    window.box->OnEnter.Handler = [&](TComponent *) {
        ++shown;
        QMessageBox::critical(&window.form, QStringLiteral("Critical Error"),
                              QStringLiteral("'abc' is not a legal floating point value"));
    };
    run(window, {"click:0"});
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // The focus returns to the list at this point, which is when a second call of the handler
    // would happen. The count is therefore read only after it.
    QVERIFY(window.reactivate());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.list()));
    QCOMPARE(shown, 1);
}

void EditListBoxTest::editLineOverScrolledRow()
{
    QStringList items;
    for (int i = 0; i < 500; ++i)
        items << QString::number(i);
    Window window(items);
    QVERIFY(window.ready());
    window.start(400);
    run(window, {"Return"});
    // Read after Return, since opening the edit line may scroll the list and so change the
    // rectangle.
    const QRect row = window.list()->visualRect(window.box->Items.index(400));
    QCOMPARE(window.box->EditLine()->geometry(), row);
    // Row 400 of 500 is far below the first view of a list 374 pixels high. Without this check the
    // two rectangles could agree and both lie out of sight.
    QVERIFY(window.list()->viewport()->rect().contains(row));
    QCOMPARE(window.box->EditLine()->text(), QStringLiteral("400"));
    QCOMPARE(window.box->EditLine()->selectedText(), QStringLiteral("400"));
}

// Switching to another window and back is no focus "elsewhere": the edit stays open.
void EditListBoxTest::editSurvivesWindowSwitch()
{
    Window window({"1", "2"});
    QVERIFY(window.ready());
    window.start(0);
    run(window, {"Return", "type:7"});
    {
        QWidget elsewhere;
        elsewhere.resize(100, 100);
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        // Checked while the other window is active, the moment at which a plain loss of focus
        // would have stored the 7 and closed the edit line.
        QVERIFY(window.box->IsEditing());
    }
    QVERIFY(window.reactivate());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.box->EditLine()));
    // The 7 is still only in the edit line; the item keeps its old text.
    QCOMPARE(window.box->Items.Get(0), std::string("1"));
    // The 5 lands behind the 7 and gives "75", so text and caret have outlived the switch. Had the
    // text been selected again on return, only "5" would be stored.
    run(window, {"type:5", "Return"});
    QCOMPARE(texts(window.box->Items), (QStringList{"75", "2", ""}));
    QCOMPARE(window.enters, 1);
}

void EditListBoxTest::editLineTakes255Characters()
{
    Window window({"1"});
    QVERIFY(window.ready());
    window.start(1);
    // Typed one character at a time on the entry line, row 1; the 45 characters beyond the limit
    // are refused and the first 255 are stored.
    run(window, {"Return", "type:" + repeated("7", 300), "Return"});
    QCOMPARE(window.box->Items.Get(1), std::string(255, '7'));
    QCOMPARE(window.box->EditLine()->maxLength(), 255);
}

void EditListBoxTest::editLinePaste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("stored");

    QTest::newRow("one line replaces the selected text") << "7"
                                                         << "7";
    QTest::newRow("a line longer than 255 is cut") << repeated("8", 300) << repeated("8", 255);
    // The text of several lines is refused as a whole, neither joined nor cut at the first break,
    // so Return stores the old "1" again.
    QTest::newRow("several lines change nothing") << "7\r\n8"
                                                  << "1";
}

void EditListBoxTest::editLinePaste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, stored);

    Window window({"1", "2"});
    QVERIFY(window.ready());
    window.start(0);
    QGuiApplication::clipboard()->setText(clipboard);
    run(window, {"Return", "Paste", "Return"});
    QCOMPARE(QString::fromStdString(window.box->Items.Get(0)), stored);
    // Two items and the entry line: a paste into the edit line adds no rows, unlike one into the
    // list.
    QCOMPARE(window.box->Items.Count(), 3);
}

// The limit is 255 UTF-16 units, so a character outside the basic plane counts as two, while the
// UTF-8 length does not matter: 255 umlauts take 510 bytes and still fit.
void EditListBoxTest::itemTextLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    QTest::newRow("255 kept") << repeated("a", 255) << repeated("a", 255);
    QTest::newRow("300 cut to 255") << repeated("a", 300) << repeated("a", 255);
    QTest::newRow("umlauts counted as characters, not bytes")
        << repeated(QString::fromUtf8("ä"), 300) << repeated(QString::fromUtf8("ä"), 255);
    // 253 and the pair's two units make exactly 255, so the pair is kept and the b is what goes.
    QTest::newRow("a surrogate pair that fits")
        << repeated("a", 253) + emoji + "b" << repeated("a", 253) + emoji;
    // 254 and two make 256. A cut at 255 would leave half a pair, which is no valid character, so
    // the whole pair goes and 254 remain.
    QTest::newRow("a surrogate pair never split")
        << repeated("a", 254) + emoji << repeated("a", 254);
}

void EditListBoxTest::itemTextLimit()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);

    const std::string utf8 = text.toStdString();
    TListItems items;
    // The calls below write a row in four ways: Add, Insert, InsertAll and Put, the last over the
    // short "x" in row 3. Each must cut the text by itself, since the items do not go through the
    // edit line here.
    items.Add(utf8);
    items.Insert(0, utf8);
    items.InsertAll(0, {utf8});
    items.Add("x");
    items.Put(3, utf8);
    QCOMPARE(texts(items), QStringList(4, stored));
    // Replaces the four rows by two, and each line is cut separately, not the text as a whole.
    items.SetText(utf8 + "\r\n" + utf8);
    QCOMPARE(texts(items), QStringList(2, stored));
}

// Pasting goes before the selected row, or before the entry line when none is selected, so the
// entry line stays last. One paste fires OnEnter once, however many lines it brings.
void EditListBoxTest::paste_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("entryLineDeleted");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("expectedSelected");
    QTest::addColumn<int>("enters");

    const QStringList two = {"1", "2"};
    const QStringList pasted = {"1", "2", "3", "4", ""};
    // clang-format off
    QTest::newRow("CR LF lines before the entry line")
        << two << -1 << false << "3\r\n4\r\n" << pasted << -1 << 1;
    QTest::newRow("LF lines, no break at the end")
        << two << -1 << false << "3\n4" << pasted << -1 << 1;
    QTest::newRow("CR lines") << two << -1 << false << "3\r4\r" << pasted << -1 << 1;
    QTest::newRow("one value") << two << -1 << false << "3" << QStringList{"1", "2", "3", ""}
        << -1 << 1;
    // The selection belongs to the item and not to the index: two lines inserted above it move "2"
    // from row 1 to row 3.
    QTest::newRow("before the selected item, which stays selected")
        << two << 1 << false << "a\r\nb" << QStringList{"1", "a", "b", "2", ""} << 3 << 1;
    QTest::newRow("before the selected entry line")
        << two << 2 << false << "a" << QStringList{"1", "2", "a", ""} << 3 << 1;
    // The first break ends an empty line, which becomes an item, while the last one only ends " 5
    // " and starts no further item. The blanks around the 5 are not trimmed.
    QTest::newRow("blanks and empty lines kept as they are")
        << two << -1 << false << "\n 5 \n" << QStringList{"1", "2", "", " 5 ", ""} << -1 << 1;
    QTest::newRow("a line longer than 255 is cut")
        << two << -1 << false << repeated("8", 300) + "\n9"
        << QStringList{"1", "2", repeated("8", 255), "9", ""} << -1 << 1;
    // With the entry line deleted the last row is a real value, so the lines go after it. Always
    // inserting before the last row would give "1", "3", "4", "2". No new entry line is added
    // either.
    QTest::newRow("without an entry line at the end")
        << two << -1 << true << "3\n4" << QStringList{"1", "2", "3", "4"} << -1 << 1;
    QTest::newRow("an empty clipboard pastes nothing")
        << two << -1 << false << "" << QStringList{"1", "2", ""} << -1 << 0;
    // clang-format on
}

void EditListBoxTest::paste()
{
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    QFETCH(bool, entryLineDeleted);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, expected);
    QFETCH(int, expectedSelected);
    QFETCH(int, enters);

    Window window(items);
    QVERIFY(window.ready());
    // Done before start(), so that the deletion can affect neither the selection nor the count
    // that the test looks at.
    if (entryLineDeleted)
        window.box->Items.Delete(window.box->Items.Count() - 1);
    window.start(selected);
    QGuiApplication::clipboard()->setText(clipboard);
    run(window, {"Paste"});
    QCOMPARE(texts(window.box->Items), expected);
    QCOMPARE(window.list()->selectedRow(), expectedSelected);
    QCOMPARE(window.enters, enters);
}

// The limit is on all rows: 65,535 corners, one pasted and the entry line make 65,537, which is
// TEditListBox::MaxItems.
void EditListBoxTest::pasteLimit_data()
{
    QTest::addColumn<int>("corners");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("to exactly 65,536 corners and the entry line") << 65535 << 1 << true;
    // Two lines would make 65,537 corners. The paste is refused whole, although the first of the
    // two would still fit.
    QTest::newRow("one beyond") << 65535 << 2 << false;
    QTest::newRow("into a full list") << 65536 << 1 << false;
}

void EditListBoxTest::pasteLimit()
{
    QFETCH(int, corners);
    QFETCH(int, lines);
    QFETCH(bool, accepted);

    QStringList items;
    for (int i = 0; i < corners; ++i)
        items << QString::number(i);
    Window window(items);
    QVERIFY(window.ready());
    window.start(-1);
    const QStringList before = texts(window.box->Items);
    QStringList pasted;
    for (int i = 0; i < lines; ++i)
        pasted << "p" + QString::number(i);
    QGuiApplication::clipboard()->setText(pasted.join('\n'));

    // Has to exist before the paste, because the message box runs its own event loop and run()
    // does not come back until someone has closed it.
    ModalAnswerer answerer({"key:Return"});
    run(window, {"Paste"});
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(window.reactivate());

    if (accepted) {
        QCOMPARE(window.box->Items.Count(), TEditListBox::MaxItems);
        // The first pasted line takes the index that the entry line had, which is the number of
        // corners before the paste.
        QCOMPARE(window.box->Items.Get(corners), std::string("p0"));
        QCOMPARE(window.enters, 1);
        QCOMPARE(answerer.shown.size(), 0);
    } else {
        QCOMPARE(answerer.shown.size(), 1);
        QCOMPARE(answerer.shown[0].text,
                 QString::fromUtf8("Einfügen abgelehnt: die Liste fasst höchstens "
                                   "65536 Ecken und die Eingabezeile."));
        QCOMPARE(answerer.shown[0].icon, QMessageBox::Warning);
        // The room is checked before anything is inserted, so a refusal leaves no part of the
        // paste behind.
        QCOMPARE(texts(window.box->Items), before);
        // Nor does the box's closing, which gives the focus back to the list.
        QCOMPARE(window.enters, 0);
    }
}

void EditListBoxTest::rowLimit_data()
{
    QTest::addColumn<int>("corners");  // values before the entry line
    QTest::addColumn<int>("selected"); // -1: none; -2: the entry line
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("then"); // the user's next steps, once the box has gone
    // Afterwards: the edit line holding this text, or "-" for a closed one, and the last three
    // items (all before them stay as they were).
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("tail");

    // The corners are numbered from 0, so a full list of 65,536 ends in "65535", followed by the
    // entry line.
    constexpr int full = TEditListBox::MaxItems - 1;
    const QStringList fullTail = {"65534", "65535", ""};
    // clang-format off
    QTest::newRow("New in a full list")
        << full << -1 << QStringList{"New"} << true << QStringList{} << "-" << fullTail;
    QTest::newRow("Insert before a corner of a full list")
        << full << 0 << QStringList{"Insert"} << true << QStringList{} << "-" << fullTail;
    QTest::newRow("a value stored into the entry line of a full list")
        << full << -2 << QStringList{"type:7", "Return"} << true << QStringList{} << "7"
        << fullTail;
    // Esc does not try to store, so it raises no second message and is the way out of a refused
    // edit.
    QTest::newRow("the refused value is there to cancel")
        << full << -2 << QStringList{"type:7", "Return"} << true << QStringList{"Esc"} << "-"
        << fullTail;
    // The click would move the focus to the other button; the refusal brings it back to the edit
    // line, so the typed 7 is not lost.
    QTest::newRow("leaving the edit line of a full list keeps it open")
        << full << -2 << QStringList{"type:7", "other"} << true << QStringList{} << "7"
        << fullTail;
    QTest::newRow("Down from the entry line of a full list")
        << full << -2 << QStringList{"type:7", "Down"} << true << QStringList{} << "7" << fullTail;
    // New stores the open edit first. When that is refused it stops there, so there is one message
    // and not a second for the row New would have added.
    QTest::newRow("New over the open entry line of a full list")
        << full << -2 << QStringList{"type:7", "New"} << true << QStringList{} << "7" << fullTail;
    // Here too the refused store ends the action. Going on would delete the entry line under the
    // open edit and, with it, the value the user typed.
    QTest::newRow("Del over the open entry line of a full list")
        << full << -2 << QStringList{"type:7", "Del"} << true << QStringList{} << "7" << fullTail;
    // Row 65,535 is the last corner, not the entry line, so storing replaces its text and needs no
    // new row; the limit does not come into it.
    QTest::newRow("a corner of a full list is edited as ever")
        << full << full - 1 << QStringList{"type:7", "Return"} << false << QStringList{} << "-"
        << QStringList{"65534", "7", ""};
    // One corner below the limit: the 7 becomes corner 65,536 and the entry line appended after it
    // is the last row allowed.
    QTest::newRow("the last corner typed into the entry line")
        << full - 1 << -2 << QStringList{"type:7", "Return"} << false << QStringList{} << "-"
        << QStringList{"65534", "7", ""};
    // Nothing is selected, so the row goes after the entry line. The edit column is the empty
    // text, an open edit line with nothing in it, and not "-", a closed one.
    QTest::newRow("New for the last corner")
        << full - 1 << -1 << QStringList{"New"} << false << QStringList{} << ""
        << QStringList{"65534", "", ""};
    // The open entry line is stored; the row that New would add is the one too many.
    QTest::newRow("New over the open entry line one below the limit")
        << full - 1 << -2 << QStringList{"type:7", "New"} << true << QStringList{} << "-"
        << QStringList{"65534", "7", ""};
    // clang-format on
}

// Every way of adding a row stops at 65,536 corners and the entry line, with the paste's
// message; whatever was typed stays in the edit line, and no item is lost.
void EditListBoxTest::rowLimit()
{
    QFETCH(int, corners);
    QFETCH(int, selected);
    QFETCH(QStringList, steps);
    QFETCH(bool, refused);
    QFETCH(QStringList, then);
    QFETCH(QString, edit);
    QFETCH(QStringList, tail);

    QStringList items;
    for (int i = 0; i < corners; ++i)
        items << QString::number(i);
    Window window(items);
    QVERIFY(window.ready());
    // The entry line exists only once the window is shown, so -2 is turned into its row here and
    // not in the table.
    window.start(selected == -2 ? window.box->Items.Count() - 1 : selected);
    const QStringList before = texts(window.box->Items);

    {
        // Without a refusal no answers are given, so a box that appears against expectation is
        // caught by the checks below. The block ends the answerer before the next steps run.
        ModalAnswerer answerer(refused ? QStringList{"OK"} : QStringList{});
        run(window, steps);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(window.reactivate());
        QVERIFY2(answerer.unanswered.isEmpty(), qPrintable(answerer.unanswered.join("; ")));
        QCOMPARE(answerer.shown.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(answerer.shown[0].title, QString::fromUtf8("Einfügen"));
            QCOMPARE(answerer.shown[0].text,
                     QString::fromUtf8("Einfügen abgelehnt: die Liste fasst höchstens 65536 "
                                       "Ecken und die Eingabezeile."));
            QCOMPARE(answerer.shown[0].icon, QMessageBox::Warning);
        }
    }
    run(window, then);

    const QStringList after = texts(window.box->Items);
    // Holds for each row of the table: the full lists stay at the limit, and those one below it
    // gain exactly one row.
    QCOMPARE(after.size(), TEditListBox::MaxItems);
    QCOMPARE(after.sliced(after.size() - 3), tail);
    // The old list has at least 65,536 rows and 65,534 are taken from it, so first() stays within
    // its bounds.
    QVERIFY(after.first(after.size() - 3) == before.first(after.size() - 3));
    const bool editing = edit != "-";
    QCOMPARE(window.box->IsEditing(), editing);
    QCOMPARE(window.box->EditLine()->isVisible(), editing);
    if (editing) {
        QCOMPARE(window.box->EditLine()->text(), edit);
        QCOMPARE(QApplication::focusWidget(), window.box->EditLine());
    }
}

void EditListBoxTest::copy()
{
    Window window({"1", "2,5"});
    QVERIFY(window.ready());
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A marker: copying with nothing selected must leave the clipboard alone, not empty it.
    clipboard->setText(QStringLiteral("unchanged"));
    window.start(-1);
    run(window, {"Copy"});
    QCOMPARE(clipboard->text(), QStringLiteral("unchanged"));
    window.start(1);
    run(window, {"Copy"});
    // The item's text is copied as it stands, with its decimal comma and no line break added.
    QCOMPARE(clipboard->text(), QStringLiteral("2,5"));
    QCOMPARE(texts(window.box->Items), (QStringList{"1", "2,5", ""}));
    QCOMPARE(window.enters, 0);
}

void EditListBoxTest::undoAndRedo_data()
{
    QTest::addColumn<QStringList>("items"); // as designed; the entry line follows
    QTest::addColumn<int>("selected");      // before the steps; -1: none
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("changed"); // all items after the steps and after a redo
    QTest::addColumn<int>("undoneSelected");  // the row selected after the undo
    QTest::addColumn<int>("redoneSelected");  // and after the redo; -1: none

    const QStringList two = {"1", "2"};
    const QStringList three = {"1", "2", "3"};
    // Undo and redo select the step's first row, where the items changed; the entry line
    // deleted and redone leaves no such row.
    // clang-format off
    QTest::newRow("a corner typed over")
        << two << 0 << "" << QStringList{"Return", "type:7", "Return"}
        << QStringList{"7", "2", ""} << 0 << 0;
    // Storing into the entry line changes row 2 and appends a new row, yet it has to be one step,
    // so that a single undo takes back both.
    QTest::newRow("a value typed into the entry line")
        << two << 2 << "" << QStringList{"type:3", "Return"}
        << QStringList{"1", "2", "3", ""} << 2 << 2;
    // New is the step. Esc cancels the edit but not the row, which stays as an empty item, and
    // adds no step of its own.
    QTest::newRow("New, then Esc")
        << three << 1 << "" << QStringList{"New", "Esc"}
        << QStringList{"1", "", "2", "3", ""} << 1 << 1;
    QTest::newRow("Del in the middle")
        << three << 1 << "" << QStringList{"Del"}
        << QStringList{"1", "3", ""} << 1 << 1;
    // Undo brings the entry line back as row 3 and selects it. After the redo the list ends at row
    // 2, so there is no row 3 to select.
    QTest::newRow("Del of the entry line")
        << three << 3 << "" << QStringList{"Del"}
        << three << 3 << -1;
    // Row 2 was selected and exchanged with row 1. Undo and redo both select row 1, the upper of
    // the two, and not the one that was selected before the step.
    QTest::newRow("Up")
        << three << 2 << "" << QStringList{"BtnUp"}
        << QStringList{"1", "3", "2", ""} << 1 << 1;
    QTest::newRow("Down")
        << three << 0 << "" << QStringList{"BtnDown"}
        << QStringList{"2", "1", "3", ""} << 0 << 0;
    QTest::newRow("pasted before the selected item")
        << two << 1 << "7\n8" << QStringList{"Paste"}
        << QStringList{"1", "7", "8", "2", ""} << 1 << 1;
    QTest::newRow("pasted before the entry line")
        << two << -1 << "7\n8\n9" << QStringList{"Paste"}
        << QStringList{"1", "2", "7", "8", "9", ""} << 2 << 2;
    // clang-format on
}

// Each step undone and redone while no row is selected, as after the user clicked elsewhere:
// the items come back to the byte, the changed row is selected and OnEnter fires once.
void EditListBoxTest::undoAndRedo()
{
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, changed);
    QFETCH(int, undoneSelected);
    QFETCH(int, redoneSelected);

    Window window(items);
    QUndoStack stack;
    // Set after the window was shown, so the entry line added by showing it is not a step of its
    // own, and the count of one below covers the user's steps only.
    window.box->SetUndoStack(&stack);
    QVERIFY(window.ready());
    window.start(selected);
    const QStringList before = texts(window.box->Items);
    QGuiApplication::clipboard()->setText(clipboard);
    run(window, steps);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(texts(window.box->Items), changed);
    QCOMPARE(stack.count(), 1);

    // Clears the selection and the counter, so that the selected row and the one OnEnter found
    // below can only come from the undo.
    window.start(-1);
    stack.undo();
    QCOMPARE(texts(window.box->Items), before);
    QCOMPARE(window.list()->selectedRow(), undoneSelected);
    QCOMPARE(window.enters, 1);

    window.start(-1);
    stack.redo();
    QCOMPARE(texts(window.box->Items), changed);
    QCOMPARE(window.list()->selectedRow(), redoneSelected);
    QCOMPARE(window.enters, 1);
}

void EditListBoxTest::spliceModelChanges_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("inserted");
    QTest::addColumn<QStringList>("done");   // the model's changes when the step is done
    QTest::addColumn<QStringList>("undone"); // and when it is undone

    using L = QStringList;
    // One or two rows are replaced in place; the rest of a step, and the whole of a larger
    // one (the lists of a file opened), is one removal and one insertion.
    // clang-format off
    QTest::newRow("an edit") << L{"1", "2", ""} << 0 << L{"1"} << L{"7"}
        << L{"put 0"} << L{"put 0"};
    // One row goes and two come: the row they share is replaced in place, the second is inserted
    // at 3. Undo does the reverse and removes row 3.
    QTest::newRow("a value stored into the entry line") << L{"1", "2", ""} << 2 << L{""}
        << L{"3", ""} << L{"put 2", "inserted 3-3"} << L{"put 2", "removed 3-3"};
    QTest::newRow("a move") << L{"1", "2", "3", ""} << 1 << L{"2", "3"} << L{"3", "2"}
        << L{"put 1", "put 2"} << L{"put 1", "put 2"};
    QTest::newRow("a paste") << L{"1", "2", ""} << 1 << L{} << L{"7", "8"}
        << L{"inserted 1-2"} << L{"removed 1-2"};
    QTest::newRow("Del") << L{"1", "2", "3", ""} << 1 << L{"2"} << L{}
        << L{"removed 1-1"} << L{"inserted 1-1"};
    // Five rows go and three come, so three would be replaced in place, more than the two allowed.
    // The step becomes one removal and one insertion instead of a change for each row.
    QTest::newRow("a whole list for a shorter one") << L{"1", "2", "3", "4", ""} << 0
        << L{"1", "2", "3", "4", ""} << L{"7", "8", ""}
        << L{"removed 0-4", "inserted 0-2"} << L{"removed 0-2", "inserted 0-4"};
    // The same length makes no difference: three shared rows are already too many for replacing in
    // place.
    QTest::newRow("a whole list for one as long") << L{"1", "2", ""} << 0
        << L{"1", "2", ""} << L{"7", "8", ""}
        << L{"removed 0-2", "inserted 0-2"} << L{"removed 0-2", "inserted 0-2"};
    // clang-format on
}

// The list's model changes for each kind of step, done by the stack's push, undone and redone.
void EditListBoxTest::spliceModelChanges()
{
    QFETCH(QStringList, items);
    QFETCH(int, row);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, inserted);
    QFETCH(QStringList, done);
    QFETCH(QStringList, undone);

    // Declared before the box and so destroyed after it: the lambdas connected to the box's items
    // write to this list by reference.
    QStringList changes;
    TEditListBox box;
    // The box is not shown here, so it adds no entry line; the table's lists bring their own empty
    // last row. Adding before the connections keeps these rows out of the record.
    for (const QString &text : items)
        box.Items.Add(text.toStdString());
    connect(&box.Items, &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &first, const QModelIndex &last) {
                // One signal may cover several rows. Noting each row separately makes one signal
                // for rows 1 to 2 read the same as two signals for a row each.
                for (int i = first.row(); i <= last.row(); ++i)
                    changes << QStringLiteral("put %1").arg(i);
            });
    connect(&box.Items, &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) {
                changes << QStringLiteral("removed %1-%2").arg(first).arg(last);
            });
    connect(&box.Items, &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) {
                changes << QStringLiteral("inserted %1-%2").arg(first).arg(last);
            });
    // No row of the table expects this entry, so a step done by resetting the model fails; a reset
    // would make views drop their selection.
    connect(&box.Items, &QAbstractItemModel::modelReset, this,
            [&] { changes << QStringLiteral("reset"); });
    auto strings = [](const QStringList &list) {
        std::vector<std::string> result;
        for (const QString &text : list)
            result.push_back(text.toStdString());
        return result;
    };
    // The expected list is worked out here without the box: take out the removed rows, then put
    // each inserted one at the next index from row on.
    QStringList changed = items;
    changed.remove(row, removed.size());
    for (qsizetype i = 0; i < inserted.size(); ++i)
        changed.insert(row + i, inserted[i]);

    QUndoStack stack;
    // push() runs the command's redo() at once, so the first change happens here. The stack owns
    // the command, which points to the box, and being declared later it is destroyed before the
    // box.
    stack.push(
        new ListEditCommand("step", {ListSplice{&box, row, strings(removed), strings(inserted)}}));
    QCOMPARE(texts(box.Items), changed);
    // exchange() hands over the record and empties it in one go, so each check sees the changes of
    // its own step only.
    QCOMPARE(std::exchange(changes, {}), done);
    stack.undo();
    QCOMPARE(texts(box.Items), items);
    QCOMPARE(std::exchange(changes, {}), undone);
    stack.redo();
    QCOMPARE(texts(box.Items), changed);
    QCOMPARE(std::exchange(changes, {}), done);
}

// The box holds three items, so 0 to 2 are valid. Insert also takes 3, which appends, and its
// first bad index is therefore 4.
void EditListBoxTest::indexErrors_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");

    for (const char *operation : {"Get", "Put", "Delete", "Exchange"}) {
        QTest::addRow("%s -1", operation) << operation << -1;
        QTest::addRow("%s Count", operation) << operation << 3;
    }
    QTest::newRow("Insert -1") << "Insert" << -1;
    QTest::newRow("Insert Count + 1") << "Insert" << 4;
}

void EditListBoxTest::indexErrors()
{
    QFETCH(QString, operation);
    QFETCH(int, index);

    TEditListBox box;
    box.SetProperty("Items", std::string("a\r\nb\r\nc"));
    TListItems &items = box.Items;
    // The calls are only stored here; the one the row names runs further down, inside the try.
    const std::map<QString, std::function<void()>> operations = {
        {"Get", [&] { items.Get(index); }},
        {"Put", [&] { items.Put(index, "x"); }},
        {"Delete", [&] { items.Delete(index); }},
        {"Exchange", [&] { items.Exchange(0, index); }},
        {"Insert", [&] { items.Insert(index, "x"); }},
    };
    QString message;
    try {
        // An operation name missing from the map makes at() throw std::out_of_range, which is not
        // caught below, so a mistake in the table cannot pass as an index error.
        operations.at(operation)();
    } catch (const EListBoxIndexError &error) {
        message = QString::fromStdString(error.Message());
    }
    // Still empty when nothing was thrown, so this check fails in that case too.
    QCOMPARE(message, QStringLiteral("Invalid listbox item index"));
    // The index has to be checked before anything is touched: a failed call leaves the items as
    // they were.
    QCOMPARE(texts(items), (QStringList{"a", "b", "c"}));
}

void EditListBoxTest::designItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items"); // once shown, the entry line follows

    QTest::newRow("the y list of the program's window")
        << "0\r\n100\r\n100\r\n150\r\n50\r\n0" << QStringList{"0", "100", "100", "150", "50", "0"};
    QTest::newRow("a line break at the end starts no item") << "0\r\n5\r\n"
                                                            << QStringList{"0", "5"};
    QTest::newRow("an empty line inside is an item") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("no text, no item") << "" << QStringList{};
}

void EditListBoxTest::designItems()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);

    QWidget form;
    auto *box = new TEditListBox(&form);
    // Setting the property replaces what the list held and does not add to it, so this item must
    // be gone afterwards.
    box->Items.Add("replaced");
    QVERIFY(box->SetProperty("Items", text.toStdString()));
    QCOMPARE(texts(box->Items), items);
    form.show();
    form.hide();
    // Shown a second time on purpose: the entry line is added on the first show only, or each
    // hiding and showing would leave one more blank row.
    form.show();
    QCOMPARE(texts(box->Items), items + QStringList{""});
}

void EditListBoxTest::properties()
{
    TEditListBox box;
    QVERIFY(box.SetProperty("Name", std::string("EditListBox2")));
    QVERIFY(box.SetProperty("Caption", std::string("z")));
    QVERIFY(box.SetProperty("Left", 136));
    QVERIFY(box.SetProperty("Bottom", 80));
    QVERIFY(box.SetProperty("Width", 121));
    QVERIFY(box.SetProperty("Height", 402));
    QVERIFY(box.SetProperty("TabOrder", 1));
    QVERIFY(box.SetProperty("Color", static_cast<int>(clRed)));
    // A value of the wrong type is refused by the return value, without an exception, and Caption
    // must still read "z" further down.
    QVERIFY(!box.SetProperty("Caption", 5));
    QVERIFY(!box.SetProperty("OnBrowse", std::string("x")));

    QCOMPARE(box.objectName(), QStringLiteral("EditListBox2"));
    QCOMPARE(box.Caption(), std::string("z"));
    QCOMPARE(box.Header()->findChild<QLabel *>("caption")->text(), QStringLiteral("z"));
    QCOMPARE((QList<int>{box.Left, box.Bottom, box.Width, box.Height}),
             (QList<int>{136, 80, 121, 402}));
    QCOMPARE(box.TabOrder, std::optional<int>(1));
    QCOMPARE(box.Color(), clRed);
    // Gives the address of the box's own event, so that a handler can be attached by the event's
    // name; a name it does not know gives a null pointer.
    QCOMPARE(box.NotifyEvent("OnEnter"), &box.OnEnter);
    QCOMPARE(box.NotifyEvent("OnClick"), nullptr);
    QCOMPARE(box.Widget(), static_cast<QWidget *>(&box));
    // Focus given to the box goes on to its list, which is the widget that handles the keys.
    QCOMPARE(box.focusProxy(), static_cast<QWidget *>(box.List()));
}

void EditListBoxTest::headerGeometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("as in the program's window") << 121 << 402;
    QTest::newRow("wider and lower") << 300 << 100;
}

void EditListBoxTest::headerGeometry()
{
    QFETCH(int, width);
    QFETCH(int, height);

    QWidget form;
    auto *box = new TEditListBox(&form);
    box->setGeometry(0, 0, width, height);
    form.resize(width, height);
    form.show();
    // Being exposed is enough here, since the test looks at geometry and pixels and sends no keys.
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QImage strip = box->Header()->grab().toImage();
    QCOMPARE(box->Header()->geometry(), QRect(0, 0, width, 28));
    // Row 27 is the last of the strip's 28, so this is the right end of the grey line that closes
    // the header off from the list.
    QCOMPARE(strip.pixelColor(width - 1, 27), QColor(204, 204, 204));
    QCOMPARE(box->List()->geometry(), QRect(0, 28, width, height - 28));

    const struct {
        ListHeader::Button button;
        const char *hint;
        // Distance from the button's left edge to the box's right edge. The values are 26 apart,
        // one button's width, so the buttons touch: in a box 121 wide New starts at 16 and Down
        // covers 94 to 119, which leaves one column free.
        int fromRight;
    } expected[] = {{ListHeader::New, "New", 105},
                    {ListHeader::Del, "Del", 79},
                    {ListHeader::Up, "Up", 53},
                    {ListHeader::Down, "Down", 27}};
    for (const auto &[which, hint, fromRight] : expected) {
        QToolButton *button = box->Header()->button(which);
        const QRect area = button->geometry();
        QCOMPARE(area.left(), width - fromRight);
        // With the check that follows, this puts the button on rows 1 to 26 of the strip: one row
        // stays free above it, and the grey line in row 27 is not covered.
        QCOMPARE(area.size(), QSize(26, 26));
        // Counted upwards from the component's bottom edge, as the design counts: the strip
        // starts at height - 28, the button's bottom edge one unit above that.
        QCOMPARE(height - 1 - area.bottom(), height - 27);
        QCOMPARE(button->toolTip(), QString::fromLatin1(hint));
        // A click must not take the focus from an open edit line, or the edit would end before the
        // button's action could deal with it.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(!button->icon().pixmap(16, 16).isNull());
    }
}

void EditListBoxTest::listColour_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QColor>("shown");

    // The 0 is only a filler: with set false the colour is not applied to the box.
    QTest::newRow("entry field by default") << false << 0 << ToQColor(clEntryField);
    QTest::newRow("red") << true << static_cast<int>(clRed) << QColor(Qt::red);
}

void EditListBoxTest::listColour()
{
    QFETCH(bool, set);
    QFETCH(int, colour);
    QFETCH(QColor, shown);

    QWidget form;
    auto *box = new TEditListBox(&form);
    if (set)
        box->SetColor(colour);
    box->setGeometry(0, 0, 121, 200);
    form.resize(121, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget *viewport = box->List()->viewport();
    // Below the one entry line the list shows only its colour.
    const QImage image = viewport->grab().toImage();
    // The header leaves the list 172 pixels, of which the single row takes only the top, so a
    // point just above the bottom edge shows bare background.
    QCOMPARE(image.pixelColor(viewport->width() / 2, viewport->height() - 2), shown);
}

void EditListBoxTest::accessibility()
{
    Window window({"0", "100"});
    QVERIFY(window.ready());
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(window.list());
    QVERIFY(list);
    // The list is read out under the box's caption, "y", and not under its component name.
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("y"));
    QStringList read;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *child = list->child(i);
        // The list may have children other than its items, such as scroll bars, so only those with
        // the role of an item are collected.
        if (child->role() == QAccessible::ListItem)
            read << child->text(QAccessible::Name);
    }
    // The entry line is announced too, as an item with an empty name.
    QCOMPARE(read, (QStringList{"0", "100", ""}));
}

QTEST_MAIN(EditListBoxTest)
#include "edit_list_box_test.moc"
