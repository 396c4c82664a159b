// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "classlib/component.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

// A class the form loader can create by name.
struct TComponentClass {
    std::string Name;
    std::type_index Type;
    std::function<std::unique_ptr<TComponent>()> Create;
};

template <class T> TComponentClass ComponentClass(std::string name)
{
    return {std::move(name), std::type_index(typeid(T)), [] { return std::make_unique<T>(); }};
}

// The classes known by name. Names are looked up without regard to letter case; a class whose
// name is already registered is not entered again (the first registration stays).
class TClassRegistry
{
public:
    void Register(std::initializer_list<TComponentClass> classes);
    const TComponentClass *Find(std::string_view name) const;
    const TComponentClass *Find(std::type_index type) const;
    // A new component of the class `name`; EComponentError::NotFound when it is not registered.
    std::unique_ptr<TComponent> Create(std::string_view name) const;
    int Count() const { return static_cast<int>(classes_.size()); }

private:
    std::vector<TComponentClass> classes_;
};

// The program's class registry, which the application's form loader uses.
TClassRegistry &Classes();

// Registers in the program's registry, e.g.
//     RegisterClasses({ComponentClass<TForm1>("TForm1"), ComponentClass<TLabel>("TLabel")});
void RegisterClasses(std::initializer_list<TComponentClass> classes);
