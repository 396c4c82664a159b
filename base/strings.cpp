// SPDX-License-Identifier: GPL-3.0-or-later

#include "base/strings.h"

#include "base/exceptions.h"

#include <utility>

// Reads and replaces items by index, both checking the range first because the vector's operator[]
// does not.
const std::string &TStringList::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw EListBoxIndexError();
    return items_[static_cast<std::size_t>(index)];
}

void TStringList::Put(int index, std::string text)
{
    // Put cannot append: an index equal to Count() throws too.
    if (index < 0 || index >= Count())
        throw EListBoxIndexError();
    items_[static_cast<std::size_t>(index)] = std::move(text);
}
