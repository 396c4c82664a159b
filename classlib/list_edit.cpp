// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/list_edit.h"

#include "classlib/edit_list_box.h"
#include "classlib/item_list_view.h"

#include <algorithm>
#include <utility>

void ApplySplice(const ListSplice &splice, const std::vector<std::string> &texts)
{
    TListItems &items = splice.list->Items;
    const std::vector<std::string> &old =
        &texts == &splice.inserted ? splice.removed : splice.inserted;
    // An edit or a move replaces one or two texts in place, as the list always did; a larger
    // replacement (a whole list, say) is one removal and one insertion, not a change per row.
    constexpr std::size_t kMostInPlace = 2;
    std::size_t common = std::min(old.size(), texts.size());
    if (common > kMostInPlace)
        common = 0;
    for (std::size_t i = 0; i < common; ++i)
        items.Put(splice.row + static_cast<int>(i), texts[i]);
    const int after = splice.row + static_cast<int>(common);
    items.DeleteRange(after, static_cast<int>(old.size() - common));
    if (texts.size() > common)
        items.InsertAll(after, std::vector<std::string>(texts.begin() + static_cast<long>(common),
                                                        texts.end()));
}

ListEditCommand::ListEditCommand(const QString &name, std::vector<ListSplice> splices)
    : QUndoCommand(name), splices_(std::move(splices))
{
}

void ListEditCommand::redo()
{
    for (const ListSplice &splice : splices_)
        ApplySplice(splice, splice.inserted);
    if (std::exchange(pushed_, true))
        afterwards();
}

void ListEditCommand::undo()
{
    for (auto splice = splices_.rbegin(); splice != splices_.rend(); ++splice)
        ApplySplice(*splice, splice->removed);
    afterwards();
}

void ListEditCommand::afterwards()
{
    const ListSplice &first = splices_.front();
    TEditListBox *list = first.list;
    list->List()->selectRow(first.row < list->Items.Count() ? first.row : -1);
    list->EnterAfterChange();
}
