// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/list_edit.h"

#include <algorithm>
#include <utility>

void ApplySplice(const ListSplice &splice, SpliceWay way)
{
    TListItems &items = splice.list->SplicedItems();
    const bool forward = way == SpliceWay::Forward;
    const std::vector<std::string> &old = forward ? splice.removed : splice.inserted;
    const std::vector<std::string> &texts = forward ? splice.inserted : splice.removed;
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
        ApplySplice(splice, SpliceWay::Forward);
    if (std::exchange(pushed_, true))
        afterwards();
}

void ListEditCommand::undo()
{
    for (auto splice = splices_.rbegin(); splice != splices_.rend(); ++splice)
        ApplySplice(*splice, SpliceWay::Back);
    afterwards();
}

void ListEditCommand::afterwards()
{
    const ListSplice &first = splices_.front();
    first.list->ShowSplicedRow(first.row);
}
