// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A user's clicks and keys on the coordinate lists of the started window. The keys go to
// whatever has the keyboard focus, as on a real desktop.

#include "support/running_window.h"

#include "classlib/edit_list_box.h"
#include "classlib/item_edit_line.h"
#include "classlib/item_list_view.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>

namespace running
{

namespace typing
{

inline void typeKeys(const QString &keys)
{
    for (const QChar key : keys)
        QTest::keyClicks(QApplication::focusWidget(), QString(key));
}

inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace typing

// A click into the middle of the row: the list takes the focus and selects it.
inline void clickRow(TEditListBox *list, int row)
{
    // A desktop gives the window its activation back when a dialog goes; the headless platform
    // leaves no window active. (Activating the active window again would take its focus away
    // for a moment.)
    if (!Form1->window()->isActiveWindow()) {
        Form1->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1->window()));
    }
    ItemListView *view = list->List();
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// Types `values` over the list's rows from row `from` on, one edit each: a character starts
// the edit line, Enter stores the item (a value typed into the entry line gets a new entry line
// after it), Down selects the next row.
inline void typeValues(TEditListBox *list, int from, const QStringList &values)
{
    clickRow(list, from);
    for (const QString &value : values) {
        typing::typeKeys(value);
        typing::pressKey(Qt::Key_Return);
        typing::pressKey(Qt::Key_Down);
    }
}

// Types `text` into the row as a new value: a double click opens the row's edit line, Enter
// stores what was typed there.
inline void typeInto(TEditListBox *list, int row, const QString &text)
{
    ItemListView *view = list->List();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualRect(view->model()->index(row, 0)).center());
    QTest::keyClicks(list->EditLine(), text);
    QTest::keyClick(list->EditLine(), Qt::Key_Return);
}

} // namespace running
