// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/base/strings.h"

#include <cstddef>
#include <span>

// The value of item `index` of `items` as parseFiniteReal(items.Get(index), separator) gives it,
// with the same errors in the same order: EListBoxIndexError from Get for a missing item, then
// EConvertError with the item's text (also for a value beyond the range of a double). Each call
// asks the list for the item's text; when the list keeps memos (TStrings::MemoTexts) and the item's
// memo holds a value read with this separator, that value is returned without parsing again,
// otherwise the value parsed is remembered there. A text that fails to parse leaves the memo as it
// was, so it fails again on every read.
double readCoordinate(const TStrings &items, int index, char separator);

// readCoordinate for the many reads of one pass over a list (a check, a sum, an outline), which
// must not change the list while the reader lives. A value remembered for the separator is taken
// straight from the memo, without a call into the list; everything else goes to readCoordinate,
// so the values and the errors are the same.
class CoordinateReader
{
public:
    CoordinateReader(const TStrings &items, char separator)
        : items_(items), texts_(items.MemoTexts()), separator_(separator)
    {
    }

    double operator()(int index) const
    {
        if (index >= 0 && static_cast<std::size_t>(index) < texts_.size()) {
            const TItemMemo &memo = texts_[static_cast<std::size_t>(index)].Memo();
            if (memo.valid && memo.separator == separator_)
                return memo.value;
        }
        return readCoordinate(items_, index, separator_);
    }

private:
    const TStrings &items_;
    std::span<const TMemoText> texts_;
    char separator_;
};
