// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "base/types.h"
#include "classlib/canvas.h"
#include "classlib/component.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using TNotifyHandler = std::function<void(TComponent *sender)>;
using TPaintHandler = std::function<void(TComponent *sender, const TRect &rect)>;

enum TBorderStyle { bsSizeable, bsSingle };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// A top-level window of the program, built by the form loader from a stored design.
//
// Geometry: the frame's Left and Bottom are measured from the lower left corner of the desktop's
// available area, y upwards; Width and Height are the frame's size, ClientWidth and ClientHeight
// the client area's. The client size is what the window gets; the frame size only serves to place
// the frame before the window manager has reported its real decoration. A form may be the
// client area of a frame of its own (a top-level widget that holds the form and a menu bar above
// it): the frame is then what is placed on the desktop, and its decoration takes the menu bar in.
//
// Components: the form owns them, in design order. Each TControl is placed by Left and Bottom
// from the client area's lower left corner (PlaceControls, re-run on every resize), so it keeps
// its distance from that corner when the window is resized.
//
// Published methods and fields, the hooks of a derived form class (TForm1): the loader binds a
// stored event to the method the form publishes under the stored handler name, and stores each
// component into the field the form publishes under the component's name. A derived form
// publishes them in its constructor, which must stay cheap (the design is loaded afterwards):
//
//     TForm1::TForm1()
//     {
//         PublishField("Label1", Label1);                         // TLabel *Label1 = nullptr;
//         PublishMethod("Form1OnCreate", &TForm1::Form1OnCreate);   // (TComponent *)
//         PublishMethod("Button2OnClick", &TForm1::Button2OnClick); // () also fits
//         // (TComponent *, const TRect &):
//         PublishMethod("PaintBox1OnPaint", &TForm1::PaintBox1OnPaint);
//     }
//
// A form may instead override FindNotifyHandler, FindPaintHandler and SetPublishedField.
class TForm : public QWidget, public TComponent
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    const std::string &Caption() const { return caption_; }
    void SetCaption(const std::string &caption);

    // The frame's position from the desktop's lower left corner and its size.
    int Left() const;
    int Bottom() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetBottom(int bottom);
    void SetWidth(int width);
    void SetHeight(int height);
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int clientWidth);
    void SetClientHeight(int clientHeight);

    // The client area's background; clDlgWindow unless the design says otherwise.
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The form's font, which every component with ParentFont takes; the desktop's default
    // font unless the design names one.
    void SetFont(const TFontDesign &font);
    // The window icon, a Qt resource path such as ":/icons/n-eck.png"; EComponentError when
    // no image is found there.
    void SetIcon(const std::string &resourcePath);
    void SetBorderStyle(TBorderStyle style);
    void SetWindowState(TWindowState state);
    TWindowState WindowState() const { return windowState_; }

    TNotifyEvent OnCreate;

    // Drawing on the client area: a retained transparent overlay painted over the background,
    // so lines stay visible over repaints. Canvas coordinates start at the client area's lower
    // left pixel, y upwards; the overlay grows with the window and never loses what was drawn.
    TCanvas &Canvas();

    // The class name of the design the form was built from ("TForm1"); the locations of the
    // form's handlers ("TForm1.Button1OnClick") start with it.
    const std::string &ClassName() const { return className_; }
    void SetClassName(std::string className) { className_ = std::move(className); }

    // The published method `name` as a handler, or an empty function when there is none.
    virtual TNotifyHandler FindNotifyHandler(std::string_view name) const;
    virtual TPaintHandler FindPaintHandler(std::string_view name) const;
    // Stores `component` into the published field `name`. False when the form has no field
    // of that name; EComponentError when the field is of another class.
    virtual bool SetPublishedField(std::string_view name, TComponent *component);

    // Takes ownership; a TControl's widget becomes a child of the client area.
    TComponent &InsertComponent(std::unique_ptr<TComponent> component);
    const std::vector<std::unique_ptr<TComponent>> &Components() const { return components_; }
    // The component of this design name, or nullptr.
    TComponent *FindComponent(std::string_view name) const;

    // Once every component of the design exists: stacks zoBottom controls under all others,
    // builds the tab chain from TabOrder (controls without one leave it) and places them.
    void Loaded() override;
    // Sets every control's Qt geometry from its Left, Bottom, Width and Height.
    void PlaceControls();

    bool SetProperty(std::string_view property, const TPropertyValue &value) override;
    TNotifyEvent *NotifyEvent(std::string_view event) override;

signals:
    // The user (or the program) closed the window.
    void closed();

protected:
    template <class Form> void PublishMethod(std::string name, void (Form::*method)());
    template <class Form> void PublishMethod(std::string name, void (Form::*method)(TComponent *));
    template <class Form>
    void PublishMethod(std::string name, void (Form::*method)(TComponent *, const TRect &));
    template <class Component> void PublishField(std::string name, Component *&field);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QSize decorationSize() const;
    void moveFrame();
    void growOverlay();
    void makeOverlay();
    void applyTabOrder();
    void drawBackground(QPainter &painter, const QRect &area) const;
    void drawOverlay(QPainter &painter, const QRect &area) const;

    std::string caption_;
    std::string className_;
    TColor color_ = clDlgWindow;
    int left_ = 0;
    int bottom_ = 0;
    std::optional<int> frameWidth_;
    std::optional<int> frameHeight_;
    TWindowState windowState_ = wsNormal;
    bool placedOnScreen_ = false;
    std::vector<std::unique_ptr<TComponent>> components_;
    std::map<std::string, TNotifyHandler, std::less<>> notifyHandlers_;
    std::map<std::string, TPaintHandler, std::less<>> paintHandlers_;
    std::map<std::string, std::function<bool(TComponent *)>, std::less<>> fields_;
    // The overlay's size, the largest the client area has had: the overlay itself is only made
    // for the first drawing, until then there is nothing to show over the background.
    QSize overlaySize_{0, 0};
    QImage overlay_;
    TCanvas canvas_;
};

// Raised by a published field whose class does not fit the component of that name.
[[noreturn]] void ThrowFieldMismatch(std::string_view field);

template <class Form> void TForm::PublishMethod(std::string name, void (Form::*method)())
{
    Form *form = static_cast<Form *>(this);
    notifyHandlers_[std::move(name)] = [form, method](TComponent *) { (form->*method)(); };
}

template <class Form>
void TForm::PublishMethod(std::string name, void (Form::*method)(TComponent *))
{
    Form *form = static_cast<Form *>(this);
    notifyHandlers_[std::move(name)] = [form, method](TComponent *sender) {
        (form->*method)(sender);
    };
}

template <class Form>
void TForm::PublishMethod(std::string name, void (Form::*method)(TComponent *, const TRect &))
{
    Form *form = static_cast<Form *>(this);
    paintHandlers_[std::move(name)] = [form, method](TComponent *sender, const TRect &rect) {
        (form->*method)(sender, rect);
    };
}

template <class Component> void TForm::PublishField(std::string name, Component *&field)
{
    fields_[name] = [&field, name](TComponent *component) {
        auto *typed = dynamic_cast<Component *>(component);
        if (!typed)
            ThrowFieldMismatch(name);
        field = typed;
        return true;
    };
}
