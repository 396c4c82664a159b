// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QAction;
class QUndoStack;
class TEditListBox;
class TForm1;

// What the window adds to the two coordinate lists beyond their keys and buttons: one undo
// stack for both (every change of either list is one step; a two-column paste fills both lists
// in one), and the commands of the menus Bearbeiten and Berechnen as actions.
//
// Undo, Redo and the values window answer their keys anywhere in the window (Ctrl+Z,
// Ctrl+Shift+Z or Ctrl+Y, Ctrl+I); those keys meant nothing to the window before, and the edit
// line keeps its own Ctrl+Z and Ctrl+Y while it is open. Cut, Copy, Paste, Insert row and
// Delete row show the lists' own keys (Ctrl+C, Ctrl+V, Insert, Delete) but leave them to the
// lists, which handle them as they always have; from a menu they act on the list that last had
// the focus (EditListBox1 at first). An undo or a redo first closes an open edit line without
// storing it.
class ListEditing : public QObject
{
    Q_OBJECT

public:
    // Parented to `form`, and gone with it.
    explicit ListEditing(TForm1 &form);

    QUndoStack *Stack() const { return stack_; }

    QAction *UndoAction() const { return undo_; }
    QAction *RedoAction() const { return redo_; }
    QAction *CutAction() const { return cut_; }
    QAction *CopyAction() const { return copy_; }
    QAction *PasteAction() const { return paste_; }
    QAction *InsertRowAction() const { return insertRow_; }
    QAction *DeleteRowAction() const { return deleteRow_; }
    QAction *ValuesAction() const { return values_; }

    // The list the commands act on.
    TEditListBox *CurrentList() const;

private:
    QAction *command(const QString &text, const char *location, void (ListEditing::*work)());
    void closeEdits();
    void undoStep();
    void redoStep();
    void showValues();

    TForm1 &form_;
    QUndoStack *stack_;
    int current_ = 0; // 0: EditListBox1, 1: EditListBox2
    QAction *undo_;
    QAction *redo_;
    QAction *cut_;
    QAction *copy_;
    QAction *paste_;
    QAction *insertRow_;
    QAction *deleteRow_;
    QAction *values_;
};

// The list editing of `form`, made on first use.
ListEditing &ListEditingOf(TForm1 &form);
