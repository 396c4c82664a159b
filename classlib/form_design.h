// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/component.h"

#include <string>
#include <utility>
#include <vector>

// A stored window design, as data: the form's own properties and events, then its components
// in design order (which is also their creation and stacking order before ZOrder is applied).
// The form loader creates each component by its registered class name, sets the properties in
// their stored order, binds each event to the form's published handler of the stored name and
// fills the form's published field of the component's name.

struct TEventBinding {
    std::string Event;   // "OnClick", "OnEnter", "OnPaint", "OnCreate"
    std::string Handler; // a published method of the form, e.g. "Button1OnClick"
};

struct TComponentDesign {
    std::string ClassName; // looked up in the class registry, ignoring letter case
    std::string Name;
    std::vector<std::pair<std::string, TPropertyValue>> Properties;
    std::vector<TEventBinding> Events;
};

struct TFormDesign {
    std::string ClassName;
    std::string Name;
    std::vector<std::pair<std::string, TPropertyValue>> Properties;
    std::vector<TEventBinding> Events;
    std::vector<TComponentDesign> Components;
};
