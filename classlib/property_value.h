#pragma once

#include "classlib/component.h"

#include <variant>

// Hands a stored property value to `set` when it has the type the property takes; false (the
// loader's "cannot take the stored value") otherwise.
template <class Value, class Setter> bool SetTyped(const TPropertyValue &value, Setter set)
{
    const Value *typed = std::get_if<Value>(&value);
    if (typed)
        set(*typed);
    return typed != nullptr;
}
