// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/component.h"

#include <optional>
#include <string>
#include <string_view>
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

// The stored properties that every captioned control (label, button) takes: Caption, Color,
// ParentFont and Font. Returns whether the value fitted, or nothing for any other property.
template <class Control>
std::optional<bool> SetCaptionedProperty(Control &control, std::string_view property,
                                         const TPropertyValue &value)
{
    if (property == "Caption")
        return SetTyped<std::string>(value,
                                     [&](const std::string &text) { control.SetCaption(text); });
    if (property == "Color")
        return SetTyped<int>(value, [&](int color) { control.SetColor(color); });
    if (property == "ParentFont")
        return SetTyped<bool>(value, [&](bool flag) { control.SetParentFont(flag); });
    if (property == "Font")
        return SetTyped<TFontDesign>(value,
                                     [&](const TFontDesign &font) { control.SetFont(font); });
    return std::nullopt;
}
