// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/list_items.h"

#include <QUndoCommand>

#include <string>
#include <vector>

// What a splice changes: a list's items, and the list shown again after an undo or a redo.
class SplicedList
{
public:
    virtual TListItems &SplicedItems() = 0;
    // Selects `row`, or no row when it lies past the items, and ends as every change of the
    // user's does (the focus back in the list, its OnEnter).
    virtual void ShowSplicedRow(int row) = 0;

protected:
    ~SplicedList() = default;
};

// One change of an edit list box's items as a replacement: from `row` on, the texts `removed`
// give way to the texts `inserted`. Every change the user makes is one (a stored edit replaces
// one text, perhaps by two with the new entry line; New inserts one; Del removes one; Up and
// Down replace two by the same two the other way round; a paste inserts its lines), and
// applying the reverse replacement restores the items exactly.
struct ListSplice {
    SplicedList *list = nullptr;
    int row = 0;
    std::vector<std::string> removed;
    std::vector<std::string> inserted;
};

// Which way a splice is applied: `removed` replaced by `inserted`, or back.
enum class SpliceWay { Forward, Back };

// Replaces, in the items of splice.list, `removed` by `inserted` (or back), with the fewest
// model changes: one or two common rows are put in place, the rest removed and inserted in one
// step each.
void ApplySplice(const ListSplice &splice, SpliceWay way);

// One step of the undo stack: one or two splices (a two-column paste changes both lists) under
// the step's name. The first redo, which QUndoStack::push runs, only applies the change: the
// list box goes on as it always did (selection, edit line, OnEnter). Every later undo and redo
// applies it, selects its first row in the first list and fires that list's OnEnter, which is
// what the user's change ended with too.
class ListEditCommand : public QUndoCommand
{
public:
    ListEditCommand(const QString &name, std::vector<ListSplice> splices);

    void undo() override;
    void redo() override;

private:
    void afterwards();

    std::vector<ListSplice> splices_;
    bool pushed_ = false;
};
