#include "analysis/coordinate_read.h"

#include "analysis/real_text.h"

double readCoordinate(const TStrings &items, int index, char separator)
{
    const std::string &text = items.Get(index);
    TItemMemo *memo = items.Memo(index);
    if (memo == nullptr)
        return parseReal(text, separator);
    if (memo->valid && memo->separator == separator)
        return memo->value;
    const double value = parseReal(text, separator);
    *memo = {value, separator, true};
    return value;
}
