// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/component.h"

// Sets stored design properties by name, where the name must match exactly and the value must hold
// the type the property takes. TControl handles its own properties and hands the rest to
// TComponent, whose false then means that neither took it; a text for "Left" ends that way.
bool TComponent::SetProperty(std::string_view property, const TPropertyValue &value)
{
    if (property == "Name") {
        if (const auto *text = std::get_if<std::string>(&value)) {
            Name = *text;
            return true;
        }
    }
    return false;
}

TNotifyEvent *TComponent::NotifyEvent(std::string_view)
{
    return nullptr;
}

TPaintEvent *TComponent::PaintEvent(std::string_view)
{
    return nullptr;
}

bool TControl::SetProperty(std::string_view property, const TPropertyValue &value)
{
    const int *number = std::get_if<int>(&value);
    if (number) {
        if (property == "Left")
            Left = *number;
        else if (property == "Bottom")
            Bottom = *number;
        else if (property == "Width")
            Width = *number;
        else if (property == "Height")
            Height = *number;
        else if (property == "TabOrder")
            TabOrder = *number;
        else
            return TComponent::SetProperty(property, value);
        return true;
    }
    // Reached only by values that are no int, as the branch above returns for each of those.
    if (property == "ZOrder") {
        const auto *text = std::get_if<std::string>(&value);
        if (text && (*text == "zoTop" || *text == "zoBottom")) {
            ZOrder = *text == "zoTop" ? zoTop : zoBottom;
            return true;
        }
        return false;
    }
    return TComponent::SetProperty(property, value);
}
