// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/list_editing.h"

#include "window/corner_paste.h"
#include "window/unit1.h"
#include "window/values_window.h"

#include "classlib/edit_list_box.h"
#include "classlib/handler_boundary.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QUndoStack>

namespace
{

// Builds the edit and calculation commands of the form as actions and ties both coordinate lists
// to one undo stack. The constructor does the wiring: it hands the stack to the lists, follows the
// focus to know which list is current, and creates the actions. Undo, redo and the values window
// run through CallHandler, while the row and clipboard commands go straight to the current list.
// Signals of the stack keep the texts and enabled states of undo and redo up to date. Callers use
// ListEditingOf(), which creates the object once for each form and finds it again afterwards.
const QString kUndo = QStringLiteral("&Rückgängig");
const QString kRedo = QStringLiteral("&Wiederherstellen");

// The step's name after the command: "Rückgängig: Einfügen von 40 Ecken".
QString named(const QString &command, const QString &step)
{
    return step.isEmpty() ? command : command + QStringLiteral(": ") + step;
}

} // namespace

ListEditing::ListEditing(TForm1 &form) : QObject(&form), form_(form), stack_(new QUndoStack(this))
{
    // ListEditingOf() finds the object by this name; with another name it would build a second one
    // with its own stack.
    setObjectName(QStringLiteral("listEditing"));
    for (TEditListBox *list : {form.EditListBox1, form.EditListBox2}) {
        list->SetUndoStack(stack_);
    }
    TakeCornerPastes(*form.EditListBox1, *form.EditListBox2);
    // The lists as plain widgets: the focus moves while the window is taken apart, when the
    // form and its lists are no longer whole objects.
    const QPointer<QWidget> y = form.EditListBox1;
    const QPointer<QWidget> z = form.EditListBox2;
    // isAncestorOf() also holds for the list itself and for an edit line inside it. Focus going
    // anywhere else, such as to a menu, leaves current_ as it was, so a menu command still reaches
    // the list used last.
    connect(qApp, &QApplication::focusChanged, this, [this, y, z](QWidget *, QWidget *now) {
        if (now && y && y->isAncestorOf(now))
            current_ = 0;
        else if (now && z && z->isAncestorOf(now))
            current_ = 1;
    });

    undo_ = command(kUndo, "Bearbeiten.Rueckgaengig", &ListEditing::undoStep);
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = command(kRedo, "Bearbeiten.Wiederherstellen", &ListEditing::redoStep);
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    values_ =
        command(QStringLiteral("Alle &Werte…"), "Berechnen.AlleWerte", &ListEditing::showValues);
    values_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // An action's shortcut works only once the action belongs to a widget, so these three are
    // added to the form; the window context then makes their keys work wherever the focus is in
    // it.
    for (QAction *action : {undo_, redo_, values_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        form.addAction(action);
    }

    // With nullptr command() connects nothing, so the list's method is connected here.
    // CurrentList() is asked when the action fires, not now.
    cut_ = command(QStringLiteral("&Ausschneiden"), "Bearbeiten.Ausschneiden", nullptr);
    connect(cut_, &QAction::triggered, this, [this] { CurrentList()->Cut(); });
    copy_ = command(QStringLiteral("&Kopieren"), "Bearbeiten.Kopieren", nullptr);
    connect(copy_, &QAction::triggered, this, [this] { CurrentList()->Copy(); });
    copy_->setShortcut(QKeySequence::Copy);
    paste_ = command(QStringLiteral("&Einfügen"), "Bearbeiten.Einfuegen", nullptr);
    connect(paste_, &QAction::triggered, this, [this] { CurrentList()->Paste(); });
    paste_->setShortcut(QKeySequence::Paste);
    insertRow_ = command(QStringLiteral("Zeile ei&nfügen"), "Bearbeiten.ZeileEinfuegen", nullptr);
    connect(insertRow_, &QAction::triggered, this, [this] { CurrentList()->NewItem(); });
    insertRow_->setShortcut(QKeySequence(Qt::Key_Insert));
    deleteRow_ = command(QStringLiteral("Zeile &löschen"), "Bearbeiten.ZeileLoeschen", nullptr);
    connect(deleteRow_, &QAction::triggered, this, [this] { CurrentList()->DeleteItem(); });
    deleteRow_->setShortcut(QKeySequence(Qt::Key_Delete));
    // The keys stay the lists' own: shown in a menu, active only while the menu is open.
    for (QAction *action : {cut_, copy_, paste_, insertRow_, deleteRow_})
        action->setShortcutContext(Qt::WidgetShortcut);

    // With nothing to undo or redo the stack's text is empty, so named() gives the bare command
    // and the action is disabled.
    auto follow = [this] {
        undo_->setText(named(kUndo, stack_->undoText()));
        undo_->setEnabled(stack_->canUndo());
        redo_->setText(named(kRedo, stack_->redoText()));
        redo_->setEnabled(stack_->canRedo());
    };
    connect(stack_, &QUndoStack::indexChanged, this, follow);
    connect(stack_, &QUndoStack::cleanChanged, this, follow);
    // No signal has come yet, so the first state is set by hand.
    follow();
}

// The lambda keeps the `location` pointer itself, not a copy of its text, so callers must pass a
// string that outlives the action, such as a literal.
QAction *ListEditing::command(const QString &text, const char *location,
                              void (ListEditing::*work)())
{
    auto *action = new QAction(text, this);
    if (work) {
        connect(action, &QAction::triggered, this, [this, location, work] {
            CallHandler(location, [this, work] { (this->*work)(); });
        });
    }
    return action;
}

TEditListBox *ListEditing::CurrentList() const
{
    return current_ == 1 ? form_.EditListBox2 : form_.EditListBox1;
}

// Closes both lists' edit lines, not just the current one's, because the next step on the shared
// stack can belong to either list.
void ListEditing::closeEdits()
{
    form_.EditListBox1->CancelEdit();
    form_.EditListBox2->CancelEdit();
}

void ListEditing::undoStep()
{
    closeEdits();
    stack_->undo();
}

void ListEditing::redoStep()
{
    closeEdits();
    stack_->redo();
}

void ListEditing::showValues()
{
    ShowValuesWindow(form_);
}

// The new object is owned by the form through its parent, which is also why the search among the
// form's direct children finds it on the next call.
ListEditing &ListEditingOf(TForm1 &form)
{
    if (auto *editing = form.findChild<ListEditing *>(QStringLiteral("listEditing"),
                                                      Qt::FindDirectChildrenOnly))
        return *editing;
    return *new ListEditing(form);
}
