// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/class_registry.h"
#include "classlib/form_design.h"

#include <string_view>
#include <vector>

class TForm;

// The stored designs of the program's forms, by form class name (letter case ignored). The
// main block hands them over before the application creates a form; a later design of the same
// class name replaces the earlier one.
class TDesignRegistry
{
public:
    void Add(TFormDesign design);
    const TFormDesign *Find(std::string_view className) const;

private:
    std::vector<TFormDesign> designs_;
};

// The program's designs, which TApplication::CreateForm looks in.
TDesignRegistry &Designs();
void AddFormDesign(TFormDesign design);

// Builds `form` from `design`: the form's class name, name and properties, then each component
// in design order (created by class name from `classes`, put on the form, its properties set in
// their stored order, its events bound, Loaded called, the form's published field of its name
// filled), then the form's own events, then the form's Loaded. Does not fire OnCreate.
// Errors are EComponentError: an unknown class ("Component '%s' not found" ...), a property the
// component does not have or cannot take, an event it does not have, a handler the form does not
// publish, a published field of another class. The components made so far stay on the form.
// An event's Location is "<design class name>.<handler name>", e.g. "TForm1.Button1OnClick".
void LoadForm(TForm &form, const TFormDesign &design, const TClassRegistry &classes = Classes());
