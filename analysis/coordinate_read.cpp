// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/coordinate_read.h"

#include "analysis/real_text.h"

// Reads one list item as a finite number, reusing or refilling the item's memo.
double readCoordinate(const TStrings &items, int index, char separator)
{
    const std::string &text = items.Get(index);
    TItemMemo *memo = items.Memo(index);
    if (memo == nullptr)
        return parseFiniteReal(text, separator);
    // A value remembered for ',' does not serve a read with '.'; that read parses again.
    if (memo->valid && memo->separator == separator)
        return memo->value;
    const double value = parseFiniteReal(text, separator);
    *memo = {value, separator, true};
    return value;
}
