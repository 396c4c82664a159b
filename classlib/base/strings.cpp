// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/base/strings.h"

#include "classlib/base/exceptions.h"

#include <utility>

// Builds the list and gives range-checked access to it, each text wrapped in an item whose memo
// starts out invalid.
TStringList::TStringList(std::initializer_list<std::string> items)
{
    items_.reserve(items.size());
    for (const std::string &text : items)
        items_.emplace_back(text);
}

TStringList::TStringList(std::vector<std::string> items)
{
    items_.reserve(items.size());
    for (std::string &text : items)
        items_.emplace_back(std::move(text));
}

const std::string &TStringList::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw EListBoxIndexError();
    return items_[static_cast<std::size_t>(index)].Text();
}

void TStringList::Put(int index, std::string text)
{
    if (index < 0 || index >= Count())
        throw EListBoxIndexError();
    // A whole new item replaces the old one, so a value remembered from the old text, say 1.5 from
    // "1.5", goes with it.
    items_[static_cast<std::size_t>(index)] = TMemoText(std::move(text));
}
