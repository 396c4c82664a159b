// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/item_list_view.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

ItemListView::ItemListView(QWidget *parent) : QListView(parent)
{
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Uniform sizes take the width from one row, so a horizontal scroll bar would not fit the
    // texts anyway; a long value is read in the edit line.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int ItemListView::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ItemListView::selectRow(int row)
{
    if (!model() || !selectionModel())
        return;
    const QModelIndex index = model()->index(row, 0);
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void ItemListView::keyPressEvent(QKeyEvent *event)
{
    const int row = selectedRow();
    if (event->matches(QKeySequence::Paste)) {
        emit pasteRequested();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        return;
    }
    const Qt::KeyboardModifiers commandKeys =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    switch (event->key()) {
    case Qt::Key_Insert:
        emit newRequested();
        return;
    case Qt::Key_Delete:
        emit deleteRequested();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (row >= 0) {
            emit editRequested(row, QString());
            return;
        }
        break;
    default:
        // A printable character starts an edit holding it; without a selection it is ignored
        // rather than used for the view's type-ahead search, which would move the selection.
        if (!(event->modifiers() & commandKeys) && !event->text().isEmpty() &&
            event->text().front().isPrint()) {
            if (row >= 0)
                emit editRequested(row, event->text());
            return;
        }
    }
    QListView::keyPressEvent(event);
}

void ItemListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        selectRow(index.row());
        emit editRequested(index.row(), QString());
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void ItemListView::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    // Coming back from another window or from a popup is no entry into the list: the program's
    // OnEnter may itself show a message box, and firing again when that box closes would show
    // the same box without end.
    const Qt::FocusReason reason = event->reason();
    if (!quietFocus_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        emit focusEntered();
}
