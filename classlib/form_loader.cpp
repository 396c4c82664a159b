// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/form_loader.h"

#include "base/exceptions.h"
#include "classlib/form.h"
#include "classlib/name_match.h"

#include <QString>
#include <QWidget>

#include <algorithm>

namespace
{

using TProperties = std::vector<std::pair<std::string, TPropertyValue>>;

// Stops at the first property the component refuses; the ones before it stay set. The message
// reads component.Name, so LoadForm assigns the name before calling this.
void setProperties(TComponent &component, std::string_view className, const TProperties &properties)
{
    for (const auto &[property, value] : properties) {
        if (!component.SetProperty(property, value))
            throw EComponentError("Property '" + property + "' of '" + component.Name + "' (" +
                                  std::string(className) +
                                  ") is unknown or cannot take the stored value");
    }
}

// Handlers are looked up in `form` even when `component` is one of its children. For the form's
// own events, both arguments are the same object.
void bindEvents(TComponent &component, const TForm &form, const std::vector<TEventBinding> &events)
{
    for (const TEventBinding &binding : events) {
        const std::string location = form.ClassName() + "." + binding.Handler;
        auto missingHandler = [&] {
            return EComponentError("Method '" + binding.Handler + "' not found in '" +
                                   form.ClassName() + "' for event '" + binding.Event + "' of '" +
                                   component.Name + "'");
        };
        // The name is tried as a notify event first, then as a paint event, and that decides which
        // handler table is searched. The slot is assigned only once a handler is found, so a
        // failed lookup leaves it as it was.
        if (TNotifyEvent *event = component.NotifyEvent(binding.Event)) {
            TNotifyHandler handler = form.FindNotifyHandler(binding.Handler);
            if (!handler)
                throw missingHandler();
            *event = TNotifyEvent{location, std::move(handler)};
        } else if (TPaintEvent *event = component.PaintEvent(binding.Event)) {
            TPaintHandler handler = form.FindPaintHandler(binding.Handler);
            if (!handler)
                throw missingHandler();
            *event = TPaintEvent{location, std::move(handler)};
        } else {
            throw EComponentError("Event '" + binding.Event + "' not found in '" + component.Name +
                                  "'");
        }
    }
}

} // namespace

void TDesignRegistry::Add(TFormDesign design)
{
    const auto same = std::find_if(designs_.begin(), designs_.end(), [&](const auto &stored) {
        return SameName(stored.ClassName, design.ClassName);
    });
    // A replacement keeps the earlier design's place in the list, so a class name occurs at most
    // once and Find's first match is the only one.
    if (same != designs_.end())
        *same = std::move(design);
    else
        designs_.push_back(std::move(design));
}

const TFormDesign *TDesignRegistry::Find(std::string_view className) const
{
    const auto found = std::find_if(designs_.begin(), designs_.end(), [&](const auto &stored) {
        return SameName(stored.ClassName, className);
    });
    // The pointer leads into the vector: a later Add may move the designs or overwrite this one,
    // so don't keep it across an Add.
    return found == designs_.end() ? nullptr : &*found;
}

TDesignRegistry &Designs()
{
    static TDesignRegistry designs;
    return designs;
}

void AddFormDesign(TFormDesign design)
{
    Designs().Add(std::move(design));
}

void LoadForm(TForm &form, const TFormDesign &design, const TClassRegistry &classes)
{
    // The class name comes first because bindEvents builds each location and error text from
    // form.ClassName().
    form.SetClassName(design.ClassName);
    form.Name = design.Name;
    form.setObjectName(QString::fromStdString(design.Name));
    setProperties(form, design.ClassName, design.Properties);

    for (const TComponentDesign &componentDesign : design.Components) {
        std::unique_ptr<TComponent> created = classes.Create(componentDesign.ClassName);
        created->Name = componentDesign.Name;
        if (auto *control = dynamic_cast<TControl *>(created.get()))
            control->Widget()->setObjectName(QString::fromStdString(componentDesign.Name));
        // Ownership passes to the form here, before anything below can throw; `created` is empty
        // afterwards and only the reference is used.
        TComponent &component = form.InsertComponent(std::move(created));
        setProperties(component, componentDesign.ClassName, componentDesign.Properties);
        // Binding after the properties means that setting a stored value cannot call the
        // component's stored handlers.
        bindEvents(component, form, componentDesign.Events);
        component.Loaded();
        form.SetPublishedField(component.Name, &component);
    }

    // By now every component exists and its published field has been set, so a form handler that
    // runs from here on can use them.
    bindEvents(form, form, design.Events);
    form.Loaded();
}
