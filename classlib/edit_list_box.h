// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/types.h"
#include "classlib/component.h"
#include "classlib/list_edit.h"
#include "classlib/list_items.h"

#include <QPersistentModelIndex>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ItemEditLine;
class ItemListView;
class ListHeader;
class QUndoStack;

// A list of one-line texts that the user edits in place: the coordinate lists of the program.
// A grey header strip carries the caption and the buttons New, Del, Up and Down; below it the
// list, whose last item is normally the empty entry line into which the next value is typed.
//
// OnEnter fires whenever the list part receives the focus: a click, Tab or Backtab, and the
// return of the focus after each edit (stored or cancelled), after New, Del, Up and Down and
// after a paste. It does not fire when the focus merely comes back because the window was
// re-activated or a popup or dialog closed, so that a handler which shows a message box is not
// called again by that box's closing.
class TEditListBox : public QWidget, public TControl, public SplicedList
{
    Q_OBJECT

public:
    // 65,536 corners and the entry line. Whatever would add a row beyond (New, Insert, a value
    // stored into the entry line, a paste) is refused with a message and changes nothing; a
    // refused store leaves its edit open with the text typed.
    static constexpr int MaxItems = 65537;

    explicit TEditListBox(QWidget *parent = nullptr);
    ~TEditListBox() override;

    TListItems Items;
    TNotifyEvent OnEnter;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string &caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    QWidget *Widget() override { return this; }
    // "Caption", "Items" (one text, one item per line), "Color", and the properties of every
    // control.
    bool SetProperty(std::string_view property, const TPropertyValue &value) override;
    TNotifyEvent *NotifyEvent(std::string_view event) override;
    void Loaded() override;

    // Every change of the items that the user makes (a stored edit that changes the text or
    // adds the entry line, New, Del, Up, Down, a paste) becomes one step of `stack`, which may
    // be shared with other lists; without a stack (nullptr, as made) nothing is recorded.
    void SetUndoStack(QUndoStack *stack) { undoStack_ = stack; }
    // A paste's clipboard text goes first to PasteText, where one is set; when it returns true
    // the text is taken care of, else the list inserts its lines, one item each.
    std::function<bool(const std::string &text)> PasteText;
    // Inserts rows into this list and others as one step named `step`, each before the row
    // selected in this list (or before its entry line, also where the row lies beyond it), and
    // gives the focus back to this list; refused with the full list's message, changing
    // nothing, when one of them has no room.
    struct RowsInto {
        TEditListBox *list = nullptr;
        std::vector<std::string> lines;
    };
    void InsertRows(const QString &step, std::vector<RowsInto> parts);

    // What the keys and buttons do, for a menu: Ctrl+V, Ctrl+C, Insert (New) and Delete (Del);
    // Cut copies the selected item and deletes it.
    void Paste();
    void Copy();
    void Cut();
    void NewItem();
    void DeleteItem();
    // Closes an open edit line without storing it, as Esc does, but without OnEnter.
    void CancelEdit();
    // An undone or redone change: its row selected, the focus back in the list and OnEnter.
    TListItems &SplicedItems() override { return Items; }
    void ShowSplicedRow(int row) override;

    // The parts, for the form and for tests that act on them like a user.
    ItemListView *List() const { return list_; }
    ItemEditLine *EditLine() const { return editor_; }
    ListHeader *Header() const { return header_; }
    bool IsEditing() const { return editing_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class EditStore { NoneOpen, Stored, Refused };

    void openEdit(int row, const QString &typed);
    // Stores an open edit without moving the focus. Refused when the store would add a row to a
    // full list: the edit then stays open.
    EditStore storeOpenEdit();
    // Whether storing `text` into `row` adds a new entry line after it.
    bool storeAddsRow(int row, const std::string &text) const;
    void storeInto(int row, const std::string &text);
    // Whether `added` more rows fit; if not, the user is told and the caller adds nothing.
    bool roomFor(std::size_t added);
    void finishEdit(bool store, int step);
    void editLeftByFocus();
    void returnFocus();
    // The selected row once an open edit is stored, for a command on it; nothing when the
    // store is refused or no row is selected (the focus then goes back to the list).
    std::optional<int> selectedAfterEdit();
    void placeEditLine();

    void newItem();
    void deleteItem();
    void moveItem(int step);
    void paste();
    void copy();
    // Carries out `splices` as one step of the undo stack named `name`, or at once without one.
    void change(const QString &name, std::vector<ListSplice> splices);
    // A user's action, run so that no exception of ours reaches Qt.
    void act(std::string_view action, const std::function<void()> &work);

    ListHeader *header_;
    ItemListView *list_;
    ItemEditLine *editor_;
    std::string caption_;
    TColor color_ = clEntryField;
    QPersistentModelIndex editIndex_;
    bool editing_ = false;
    bool entryLineAdded_ = false;
    QUndoStack *undoStack_ = nullptr;
};
