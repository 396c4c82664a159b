#pragma once

#include "classlib/base/strings.h"

// The value of item `index` of `items` as parseReal(items.Get(index), separator) gives it, with
// the same errors in the same order: EListBoxIndexError from Get for a missing item, then
// EConvertError with the item's text. Every read asks the list for the item's text; when the list
// keeps memos (TStrings::Memo) and the item's memo holds a value read with this separator, that
// value is returned without parsing again, otherwise the value parsed is remembered there. A
// text that fails to parse leaves the memo as it was, so it fails again on every read.
double readCoordinate(const TStrings &items, int index, char separator);
