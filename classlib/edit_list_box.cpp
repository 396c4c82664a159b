// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/edit_list_box.h"

#include "classlib/canvas.h"
#include "classlib/item_edit_line.h"
#include "classlib/item_list_view.h"
#include "classlib/list_edit.h"
#include "classlib/list_header.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QShowEvent>
#include <QUndoStack>

#include <algorithm>
#include <optional>

#include <variant>

namespace
{

// Joins a header strip of buttons, a list view and an edit line laid over the row being edited.
// Their signals run through act, which names the place for error reports, into the lower-case
// methods that do the work. Most of these first store an open edit, then describe the new rows as
// splices and hand them to change, which uses the undo stack if there is one. The last row serves
// as the entry line: text stored there brings a new empty row after it. editing_ and editIndex_
// tell whether and where an edit is open.
const char *const fullListTitle = "Einfügen";
const char *const fullListText =
    "Einfügen abgelehnt: die Liste fasst höchstens 65536 Ecken und die Eingabezeile.";

} // namespace

// The edit line is a child of the list's viewport, so it takes visualRect's coordinates as they
// are, and it is destroyed together with the list.
TEditListBox::TEditListBox(QWidget *parent)
    : QWidget(parent), header_(new ListHeader(this)), list_(new ItemListView(this)),
      editor_(new ItemEditLine(list_->viewport()))
{
    list_->setObjectName(QStringLiteral("list"));
    list_->setModel(&Items);
    editor_->setObjectName(QStringLiteral("editLine"));
    editor_->hide();
    setFocusProxy(list_);
    SetColor(color_);

    connect(header_, &ListHeader::clicked, this, [this](ListHeader::Button which) {
        switch (which) {
        case ListHeader::New:
            act("New", [this] { newItem(); });
            break;
        case ListHeader::Del:
            act("Del", [this] { deleteItem(); });
            break;
        case ListHeader::Up:
            act("Up", [this] { moveItem(-1); });
            break;
        case ListHeader::Down:
            act("Down", [this] { moveItem(+1); });
            break;
        }
    });
    connect(list_, &ItemListView::focusEntered, this, [this] { OnEnter(this); });
    connect(list_, &ItemListView::editRequested, this,
            [this](int row, const QString &typed) { act("Edit", [&] { openEdit(row, typed); }); });
    connect(list_, &ItemListView::newRequested, this,
            [this] { act("New", [this] { newItem(); }); });
    connect(list_, &ItemListView::deleteRequested, this,
            [this] { act("Del", [this] { deleteItem(); }); });
    connect(list_, &ItemListView::pasteRequested, this,
            [this] { act("Paste", [this] { paste(); }); });
    connect(list_, &ItemListView::copyRequested, this, [this] { act("Copy", [this] { copy(); }); });
    connect(editor_, &ItemEditLine::storeRequested, this,
            [this](int step) { act("Store", [&] { finishEdit(true, step); }); });
    connect(editor_, &ItemEditLine::cancelRequested, this,
            [this] { act("Cancel", [this] { finishEdit(false, 0); }); });
    connect(editor_, &ItemEditLine::focusLeft, this,
            [this] { act("Store", [this] { editLeftByFocus(); }); });
}

TEditListBox::~TEditListBox()
{
    // The view and its edit line go first, while the items they show still exist, and nothing
    // they report on the way out reaches the program.
    OnEnter = {};
    disconnect(editor_, nullptr, this, nullptr);
    disconnect(list_, nullptr, this, nullptr);
    delete list_;
}

void TEditListBox::SetCaption(const std::string &caption)
{
    caption_ = caption;
    const QString text = QString::fromStdString(caption);
    header_->setCaption(text);
    setAccessibleName(text);
    list_->setAccessibleName(text);
}

// Only the Base role of the list's palette changes; a system colour is resolved here, at the time
// of the call.
void TEditListBox::SetColor(TColor color)
{
    color_ = color;
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    list_->setPalette(palette);
}

bool TEditListBox::SetProperty(std::string_view property, const TPropertyValue &value)
{
    bool known = true;
    // `text` stays in scope through the else branches, so a string for neither Caption nor Items
    // still reaches TControl::SetProperty.
    if (const auto *text = std::get_if<std::string>(&value); text && property == "Caption")
        SetCaption(*text);
    else if (text && property == "Items")
        Items.SetText(*text);
    else if (const auto *number = std::get_if<int>(&value); number && property == "Color")
        SetColor(*number);
    else
        known = TControl::SetProperty(property, value);
    setObjectName(QString::fromStdString(Name));
    return known;
}

void TEditListBox::Loaded()
{
    setObjectName(QString::fromStdString(Name));
}

TNotifyEvent *TEditListBox::NotifyEvent(std::string_view event)
{
    return event == "OnEnter" ? &OnEnter : nullptr;
}

void TEditListBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag keeps a box that is hidden and shown again from getting a second entry line.
    if (!entryLineAdded_) {
        entryLineAdded_ = true;
        Items.Add(std::string());
    }
}

void TEditListBox::resizeEvent(QResizeEvent *)
{
    header_->setGeometry(0, 0, width(), ListHeader::StripHeight);
    list_->setGeometry(0, ListHeader::StripHeight, width(),
                       qMax(0, height() - ListHeader::StripHeight));
    // Comes after the list has its new geometry, since the edit line's place is read from the
    // list.
    placeEditLine();
}

// For a box named List1 the action Del is reported as "List1.Del". The lower-case methods call
// each other directly, so one user action runs under one name.
void TEditListBox::act(std::string_view action, const std::function<void()> &work)
{
    CallHandler(Name + "." + std::string(action), work);
}

void TEditListBox::openEdit(int row, const QString &typed)
{
    const QModelIndex index = Items.index(row);
    if (!index.isValid())
        return;
    // Both are set before placeEditLine, which does nothing without an open edit; scrolling comes
    // first too, so that the row's rectangle is the final one. The persistent index follows the
    // row when others are inserted or removed above it.
    editIndex_ = index;
    editing_ = true;
    list_->scrollTo(index);
    placeEditLine();
    if (typed.isEmpty()) {
        editor_->setText(QString::fromStdString(Items.Get(row)));
        editor_->selectAll();
    } else {
        editor_->setText(typed);
    }
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
}

void TEditListBox::placeEditLine()
{
    if (editing_ && editIndex_.isValid())
        editor_->setGeometry(list_->visualRect(editIndex_));
}

// Closes an open edit by storing its text, but leaves hiding the edit line and moving the focus to
// the caller. Refused means that the list is full and the edit is still open, so callers must stop
// there.
TEditListBox::EditStore TEditListBox::storeOpenEdit()
{
    if (!editing_)
        return EditStore::NoneOpen;
    const int row = editIndex_.isValid() ? editIndex_.row() : -1;
    const std::string text = editor_->text().toStdString();
    if (row >= 0 && storeAddsRow(row, text) && !roomFor(1)) {
        // The message box took the focus; the text typed is kept for the user to change.
        editor_->setFocus(Qt::OtherFocusReason);
        return EditStore::Refused;
    }
    // Cleared before the items change, so that a focus report from the edit line from here on
    // finds no open edit and does not store the text twice. If the edited row is gone (row -1),
    // the text is dropped and the edit still counts as stored.
    editing_ = false;
    if (row >= 0)
        storeInto(row, text);
    editIndex_ = QPersistentModelIndex();
    return EditStore::Stored;
}

bool TEditListBox::storeAddsRow(int row, const std::string &text) const
{
    // With three items, "12" stored in row 2 adds row 3 as the next entry line; an empty text
    // there adds none.
    return row == Items.Count() - 1 && !text.empty();
}

void TEditListBox::storeInto(int row, const std::string &text)
{
    const bool addsRow = storeAddsRow(row, text);
    const std::string old = Items.Get(row);
    // The comparison uses the limited text because that is what the splice would insert. An
    // unchanged text that adds a row still goes on to become a step.
    if (!undoStack_ || (old == TListItems::Limited(text) && !addsRow)) {
        // The same text stored again is no step to undo; the item is stored all the same.
        Items.Put(row, text);
        if (addsRow)
            Items.Add(std::string());
        return;
    }
    // The text and the new entry line go into one splice, so they form a single step.
    std::vector<std::string> inserted{TListItems::Limited(text)};
    if (addsRow)
        inserted.emplace_back();
    const QString name =
        QStringLiteral("Eingabe von „%1“").arg(QString::fromStdString(inserted.front()));
    change(name, {ListSplice{this, row, {old}, std::move(inserted)}});
}

bool TEditListBox::roomFor(std::size_t added)
{
    // Filling the list exactly to MaxItems is allowed. Otherwise the message box blocks until it
    // is closed and takes the focus, so callers ask before they change anything.
    if (static_cast<std::size_t>(Items.Count()) + added <= static_cast<std::size_t>(MaxItems))
        return true;
    QMessageBox::warning(window(), QString::fromUtf8(fullListTitle),
                         QString::fromUtf8(fullListText));
    return false;
}

void TEditListBox::finishEdit(bool store, int step)
{
    if (!editing_)
        return;
    // Read now because storing clears the index.
    const int row = editIndex_.isValid() ? editIndex_.row() : -1;
    if (store) {
        if (storeOpenEdit() == EditStore::Refused)
            return;
    } else {
        // Must precede returnFocus: when the focus leaves the edit line, editLeftByFocus would
        // otherwise store the text just cancelled.
        editing_ = false;
        editIndex_ = QPersistentModelIndex();
    }
    // The count is taken after storing: text entered in row 2 of three makes four rows, so a step
    // of +1 can select the new entry line, row 3.
    if (step != 0 && row >= 0 && row + step >= 0 && row + step < Items.Count())
        list_->selectRow(row + step);
    returnFocus();
}

void TEditListBox::editLeftByFocus()
{
    // The focus is left where the user put it; after a refusal the edit line stays visible with
    // its text.
    if (storeOpenEdit() == EditStore::Stored)
        editor_->hide();
}

void TEditListBox::returnFocus()
{
    // The focus moves without a report, so that OnEnter runs once the edit line is gone and
    // also when the list had the focus all along (a button takes none).
    list_->setFocusQuietly(true);
    list_->setFocus(Qt::OtherFocusReason);
    list_->setFocusQuietly(false);
    editor_->hide();
    if (list_->hasFocus())
        OnEnter(this);
}

void TEditListBox::newItem()
{
    const EditStore stored = storeOpenEdit();
    if (stored == EditStore::Refused)
        return;
    // Asked only after storing, which may itself have used the last free row. If an edit was
    // stored, its line is still showing and returnFocus has to hide it.
    if (!roomFor(1)) {
        if (stored == EditStore::Stored)
            returnFocus();
        return;
    }
    // The new row takes the selected row's place and pushes that one down; without a selection it
    // goes to the very end.
    int row = list_->selectedRow();
    if (row < 0)
        row = Items.Count();
    change(QStringLiteral("Neue Zeile"), {ListSplice{this, row, {}, {std::string()}}});
    list_->selectRow(row);
    openEdit(row, QString());
}

// Stores an open edit, then gives the selected row. None means that the caller has nothing to do:
// either the store was refused or no row is selected, and in the latter case a stored edit has
// already been wound up.
std::optional<int> TEditListBox::selectedAfterEdit()
{
    const EditStore store = storeOpenEdit();
    if (store == EditStore::Refused)
        return std::nullopt;
    const int row = list_->selectedRow();
    if (row < 0) {
        if (store == EditStore::Stored)
            returnFocus();
        return std::nullopt;
    }
    return row;
}

void TEditListBox::deleteItem()
{
    const std::optional<int> selected = selectedAfterEdit();
    if (!selected)
        return;
    const int row = *selected;
    change(QStringLiteral("Löschen von „%1“").arg(QString::fromStdString(Items.Get(row))),
           {ListSplice{this, row, {Items.Get(row)}, {}}});
    // The same number now means the item that followed. After deleting row 2 of three, 2 is no
    // longer below the count and -1 is passed.
    list_->selectRow(row < Items.Count() ? row : -1);
    returnFocus();
}

void TEditListBox::moveItem(int step)
{
    const std::optional<int> selected = selectedAfterEdit();
    if (!selected)
        return;
    const int row = *selected;
    const int target = row + step;
    if (target >= 0 && target < Items.Count()) {
        // A move swaps two neighbours, written as one splice from the upper one: row 3 moved up
        // replaces rows 2 and 3, moved down rows 3 and 4. At either end of the list nothing
        // changes but the focus.
        const int top = std::min(row, target);
        change(step < 0 ? QStringLiteral("Verschieben nach oben")
                        : QStringLiteral("Verschieben nach unten"),
               {ListSplice{this,
                           top,
                           {Items.Get(top), Items.Get(top + 1)},
                           {Items.Get(top + 1), Items.Get(top)}}});
        list_->selectRow(target);
    }
    returnFocus();
}

namespace
{

// Where a paste goes without a selection: before the entry line, or at the end without one.
int entryRow(const TListItems &items)
{
    const int count = items.Count();
    // "a", "b", "" gives 2, before the empty row; "a", "b" also gives 2, the end. The count is
    // tested first, so an empty list gives 0 without reading an item.
    return count > 0 && items.Get(count - 1).empty() ? count - 1 : count;
}

} // namespace

void TEditListBox::paste()
{
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    // PasteText, when set, sees the text first; if it returns true, nothing is inserted here.
    if (PasteText && PasteText(text))
        return;
    std::vector<std::string> lines = TListItems::Lines(text);
    if (lines.empty() || !roomFor(lines.size()))
        return;
    int row = list_->selectedRow();
    if (row < 0)
        row = entryRow(Items);
    // The name is made before the splice takes the lines away by move.
    const QString name =
        lines.size() == 1
            ? QStringLiteral("Einfügen eines Werts")
            : QStringLiteral("Einfügen von %1 Werten").arg(static_cast<qulonglong>(lines.size()));
    change(name, {ListSplice{this, row, {}, std::move(lines)}});
    returnFocus();
}

void TEditListBox::InsertRows(const QString &step, std::vector<RowsInto> parts)
{
    // All lists are checked before any is changed, so the rows go into every list or into none.
    for (const RowsInto &part : parts)
        if (!part.list->roomFor(part.lines.size()))
            return;
    const int selected = list_->selectedRow();
    std::vector<ListSplice> splices;
    for (RowsInto &part : parts) {
        const int entry = entryRow(part.list->Items);
        // This list's selection sets the row for all parts, but no further down than each one's
        // entry line: with row 5 selected and an entry line at 3, the rows go in at 3.
        const int row = selected < 0 ? entry : std::min(selected, entry);
        splices.push_back(ListSplice{part.list, row, {}, std::move(part.lines)});
    }
    change(step, std::move(splices));
    returnFocus();
}

void TEditListBox::ShowSplicedRow(int row)
{
    list_->selectRow(row < Items.Count() ? row : -1);
    returnFocus();
}

void TEditListBox::change(const QString &name, std::vector<ListSplice> splices)
{
    if (undoStack_) {
        // push takes ownership of the command and runs its redo at once, so the splices must not
        // be applied here as well. Several splices in one call make one undo step.
        undoStack_->push(new ListEditCommand(name, std::move(splices)));
        return;
    }
    for (const ListSplice &splice : splices)
        ApplySplice(splice, SpliceWay::Forward);
}

void TEditListBox::Paste()
{
    act("Paste", [this] { paste(); });
}

void TEditListBox::Copy()
{
    act("Copy", [this] { copy(); });
}

void TEditListBox::Cut()
{
    act("Cut", [this] {
        // Without a selection the clipboard and an open edit are left alone. Copying comes first,
        // as the row is gone after deleteItem.
        if (list_->selectedRow() < 0)
            return;
        copy();
        deleteItem();
    });
}

void TEditListBox::NewItem()
{
    act("New", [this] { newItem(); });
}

void TEditListBox::DeleteItem()
{
    act("Del", [this] { deleteItem(); });
}

void TEditListBox::CancelEdit()
{
    if (!editing_)
        return;
    // Cleared before hiding, which can make the edit line report a lost focus and so store the
    // text. Unlike finishEdit, this neither moves the focus to the list nor fires OnEnter.
    editing_ = false;
    editIndex_ = QPersistentModelIndex();
    editor_->hide();
}

void TEditListBox::copy()
{
    const int row = list_->selectedRow();
    // Without a selection the clipboard keeps what it has.
    if (row >= 0)
        QGuiApplication::clipboard()->setText(QString::fromStdString(Items.Get(row)));
}
