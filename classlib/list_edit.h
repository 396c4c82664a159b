// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QUndoCommand>

#include <string>
#include <vector>

class TEditListBox;

// One change of an edit list box's items as a replacement: from `row` on, the texts `removed`
// give way to the texts `inserted`. Every change the user makes is one (a stored edit replaces
// one text, perhaps by two with the new entry line; New inserts one; Del removes one; Up and
// Down replace two by the same two the other way round; a paste inserts its lines), and
// applying the reverse replacement restores the items exactly.
struct ListSplice {
    TEditListBox *list = nullptr;
    int row = 0;
    std::vector<std::string> removed;
    std::vector<std::string> inserted;
};

// Replaces, in the items of splice.list, splice.removed by `texts`, with the fewest model
// changes: one or two common rows are put in place, the rest removed and inserted in one step
// each.
void ApplySplice(const ListSplice &splice, const std::vector<std::string> &texts);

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
