// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/class_registry.h"

#include "base/exceptions.h"
#include "classlib/name_match.h"

#include <algorithm>

// Holds the classes in a vector in the order they were registered and finds them by walking it, by
// name or by type. Register looks up each entry before adding it, so a name repeated within one
// list is also entered once. The pointers Find returns point into the vector and stay valid only
// until Register adds another class.
void TClassRegistry::Register(std::initializer_list<TComponentClass> classes)
{
    for (const TComponentClass &componentClass : classes) {
        if (!Find(componentClass.Name))
            classes_.push_back(componentClass);
    }
}

const TComponentClass *TClassRegistry::Find(std::string_view name) const
{
    const auto found = std::find_if(classes_.begin(), classes_.end(),
                                    [name](const auto &c) { return SameName(c.Name, name); });
    return found == classes_.end() ? nullptr : &*found;
}

const TComponentClass *TClassRegistry::Find(std::type_index type) const
{
    const auto found = std::find_if(classes_.begin(), classes_.end(),
                                    [type](const auto &c) { return c.Type == type; });
    return found == classes_.end() ? nullptr : &*found;
}

std::unique_ptr<TComponent> TClassRegistry::Create(std::string_view name) const
{
    const TComponentClass *componentClass = Find(name);
    if (!componentClass)
        throw EComponentError::NotFound(std::string(name));
    return componentClass->Create();
}

TClassRegistry &Classes()
{
    // Built on the first call, so classes can be registered from static initialisers of other
    // files in whatever order these run.
    static TClassRegistry registry;
    return registry;
}

void RegisterClasses(std::initializer_list<TComponentClass> classes)
{
    Classes().Register(classes);
}
