// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/types.h"
#include "classlib/handler_boundary.h"

#include <QtGlobal>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class QWidget;
class TComponent;
class TForm;

// A stored property value of a design: a number, a text, a flag or a font.
struct TFontDesign {
    std::string Name; // face name; "" means the parent's font
    int Size = 0;     // points
    friend bool operator==(const TFontDesign &, const TFontDesign &) = default;
};
using TPropertyValue = std::variant<int, std::string, bool, TFontDesign>;

// An event slot: the handler and where it was bound ("TForm1.Button1OnClick"), so that the
// exception display can name the place an error arose. Firing runs the handler inside the
// one boundary between Qt and the program's code.
template <class... Args> struct TEvent {
    std::string Location;
    std::function<void(Args...)> Handler;

    explicit operator bool() const { return static_cast<bool>(Handler); }
    void operator()(Args... args) const
    {
        if (Handler)
            CallHandler(Location, [&] { Handler(args...); });
    }
};

using TNotifyEvent = TEvent<TComponent *>;
// OnPaint: the sender and the rectangle being repainted, in the component's own coordinates.
using TPaintEvent = TEvent<TComponent *, const TRect &>;

// Every component of a design: it has a name, accepts stored properties by name and exposes
// its events by name so that the form loader can bind them.
class TComponent
{
public:
    virtual ~TComponent() = default;

    std::string Name;

    // Returns false for a property the class does not have.
    virtual bool SetProperty(std::string_view property, const TPropertyValue &value);
    // The event of this name, or nullptr, so that the form loader can bind it by name.
    virtual TNotifyEvent *NotifyEvent(std::string_view event);
    virtual TPaintEvent *PaintEvent(std::string_view event);

    // Called once by the form loader after the design's properties and events of this
    // component are all set (and before the form's OnCreate).
    virtual void Loaded() {}
};

// Stacking among the parent's children, applied by the parent form once the design is loaded:
// zoTop above the siblings created before, zoBottom below all of them.
enum TZOrder { zoTop, zoBottom };

// A component that stands in its parent's client area, placed by Left and Bottom from the
// client area's lower left corner, y upwards. The parent form turns that into Qt geometry.
class TControl : public TComponent
{
public:
    int Left = 0;
    int Bottom = 0;
    int Width = 0;
    int Height = 0;
    TZOrder ZOrder = zoTop; // a class may start from zoBottom
    // Position in the form's tab chain ("TabOrder" of the design); none: not in the chain.
    std::optional<int> TabOrder;

    virtual QWidget *Widget() = 0;
    bool SetProperty(std::string_view property, const TPropertyValue &value) override;
};
