// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/form.h"

#include "base/exceptions.h"
#include "classlib/accessible_roles.h"
#include "classlib/font.h"
#include "classlib/picture_file.h"
#include "classlib/y_up.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace
{

// Turns a stored design into a live window whose positions are measured upwards from a lower left
// corner, while Qt measures down from the top. Property values arrive through SetProperty and
// components through InsertComponent; Loaded must follow the last component, because it settles
// stacking, tab chain and placement for those present. The frame setters end in moveFrame, which
// works out Qt's top edge again from the wanted Bottom and the frame's height. A resize enlarges
// the retained drawing overlay where needed and places the controls anew; painting lays that
// overlay over the background.
constexpr Qt::WindowFlags sizeableFrame =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
// Has no maximize button; the fixed-size hint takes effect on Windows only.
constexpr Qt::WindowFlags singleFrame =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
    Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The rectangle of a control in Qt's y-down client coordinates.
QRect controlGeometry(const TControl &control, int clientHeight)
{
    // The top depends on the client height: Bottom 10 and Height 20 give y 70 in a client area 100
    // high and y 120 in one 150 high, so the geometry must be computed again after each change of
    // height.
    return {control.Left, topOfBox(control.Bottom, control.Height, clientHeight), control.Width,
            control.Height};
}

void dropTabFocus(QWidget *widget)
{
    // Clears the Tab bit alone, so a StrongFocus widget (Tab and click) can still be focused by a
    // click.
    widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(widget->focusPolicy() & ~Qt::TabFocus));
}

void leaveTabChain(QWidget *widget)
{
    // A composite control may take the focus in an inner widget, so its descendants at any depth
    // lose Tab as well. Children created after this call are not covered.
    dropTabFocus(widget);
    for (QWidget *child : widget->findChildren<QWidget *>())
        dropTabFocus(child);
}

template <class Value> const Value *valueOf(const TPropertyValue &value)
{
    return std::get_if<Value>(&value);
}

} // namespace

TForm::TForm(QWidget *parent)
    : QWidget(parent, sizeableFrame), canvas_(&overlay_, [this](const QRect &imageRect) {
          // The canvas reports changes in image coordinates. Once the window has shrunk, the
          // overlay is taller than the client area and its top lies above the visible part, so the
          // rectangle is shifted by that (negative) difference before the repaint.
          update(imageRect.translated(0, topOfBox(0, overlay_.height(), height())));
      })
{
    InstallAccessibleRoles();
    // Qt then does not erase the area before a paint event, so paintEvent has to fill all of it
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    growOverlay();
}

TCanvas &TForm::Canvas()
{
    // The image is made on first use. canvas_ holds the address of overlay_, not of its pixels, so
    // assigning a new image here or in growOverlay leaves the canvas valid.
    if (overlay_.isNull())
        makeOverlay();
    return canvas_;
}

TForm::~TForm()
{
    // The components' widgets are children of this widget: delete them while the form is still
    // whole, not from QWidget's destructor behind our back.
    components_.clear();
}

void TForm::SetCaption(const std::string &caption)
{
    caption_ = caption;
    setWindowTitle(QString::fromStdString(caption));
}

QSize TForm::decorationSize() const
{
    // On screen the real frame counts, and window() may be an outer widget whose menu bar is then
    // included. If frame and client sizes are still equal, nothing has been reported and the
    // assumption below is used.
    if (isVisible()) {
        const QRect frame = window()->frameGeometry();
        if (frame.size() != size())
            return frame.size() - size();
    }
    // The assumed decoration is the designed frame size less the client size: Width 400 followed
    // by ClientWidth 390 gives 10. Without a designed frame size, or with one smaller than the
    // client area, it is 0.
    return {frameWidth_ ? std::max(0, *frameWidth_ - width()) : 0,
            frameHeight_ ? std::max(0, *frameHeight_ - height()) : 0};
}

void TForm::moveFrame()
{
    const QRect desktop = screen()->availableGeometry();
    const int frameHeight = height() + decorationSize().height();
    // The origin of the available area is added because a panel may occupy the desktop's left or
    // top edge. With an area 1000 high starting at 0, Bottom 100 and a frame 300 high, the top
    // goes to 600.
    window()->move(desktop.x() + left_,
                   desktop.y() + topOfBox(bottom_, frameHeight, desktop.height()));
}

// Read back from where the frame is, with the same decoration the placement assumed, so that
// Left and Bottom round-trip before the window manager has said anything.
int TForm::Left() const
{
    return window()->frameGeometry().x() - screen()->availableGeometry().x();
}

int TForm::Bottom() const
{
    const QRect desktop = screen()->availableGeometry();
    // Adds the decoration to the client height instead of taking the frame geometry's height,
    // which lacks the decoration before the window is shown. A top of 600 and a frame 300 high in
    // an area 1000 high give back 100.
    const int frameBottom = window()->frameGeometry().y() + height() + decorationSize().height();
    return desktop.y() + desktop.height() - frameBottom;
}

int TForm::Width() const
{
    return width() + decorationSize().width();
}

int TForm::Height() const
{
    return height() + decorationSize().height();
}

void TForm::SetLeft(int left)
{
    left_ = left;
    moveFrame();
}

void TForm::SetBottom(int bottom)
{
    bottom_ = bottom;
    moveFrame();
}

void TForm::SetWidth(int width)
{
    // Must be read before frameWidth_ changes. With a client width of 390 and a frame width of
    // 400, SetWidth(500) finds 10 and resizes to 490; read afterwards, the decoration would come
    // out as 110 and the width would stay 390.
    const int decoration = decorationSize().width();
    frameWidth_ = width;
    resize(std::max(0, width - decoration), height());
    moveFrame();
}

void TForm::SetHeight(int height)
{
    const int decoration = decorationSize().height();
    frameHeight_ = height;
    resize(width(), std::max(0, height - decoration));
    // Bottom is the fixed edge, so a new height means a new top.
    moveFrame();
}

void TForm::SetClientWidth(int clientWidth)
{
    // frameWidth_ is left alone: its difference from the new client width is what decorationSize
    // takes as the decoration before the window is shown.
    resize(clientWidth, height());
    moveFrame();
}

void TForm::SetClientHeight(int clientHeight)
{
    resize(width(), clientHeight);
    moveFrame();
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    update();
}

void TForm::SetFont(const TFontDesign &font)
{
    // An empty QFont clears the widget's own font, so that the inherited default applies again.
    setFont(font == TFontDesign{} ? QFont() : ToQFont(font));
}

void TForm::SetIcon(const std::string &resourcePath)
{
    const std::optional<QIcon> icon = ReadIcon(QString::fromStdString(resourcePath));
    // Thrown before anything is set, so the previous icon stays on failure.
    if (!icon)
        throw EComponentError("Icon '" + resourcePath + "' not found");
    setWindowIcon(*icon);
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    // setWindowFlags hides a visible window, so it has to be shown again; one that was hidden
    // stays hidden.
    const bool visible = isVisible();
    setWindowFlags(style == bsSizeable ? sizeableFrame : singleFrame);
    if (visible)
        show();
}

void TForm::SetWindowState(TWindowState state)
{
    windowState_ = state;
    setWindowState(state == wsMaximized   ? Qt::WindowMaximized
                   : state == wsMinimized ? Qt::WindowMinimized
                                          : Qt::WindowNoState);
}

bool TForm::SetProperty(std::string_view property, const TPropertyValue &value)
{
    // The type held by the value picks the branch before the name is looked at, so a "Caption"
    // given as a number ends up in TComponent::SetProperty. False means that the name, or the word
    // given for it, is not accepted.
    if (const int *number = valueOf<int>(value)) {
        if (property == "Left")
            SetLeft(*number);
        else if (property == "Bottom")
            SetBottom(*number);
        else if (property == "Width")
            SetWidth(*number);
        else if (property == "Height")
            SetHeight(*number);
        else if (property == "ClientWidth")
            SetClientWidth(*number);
        else if (property == "ClientHeight")
            SetClientHeight(*number);
        else if (property == "Color")
            SetColor(*number);
        else
            return TComponent::SetProperty(property, value);
        return true;
    }
    if (const TFontDesign *font = valueOf<TFontDesign>(value)) {
        if (property != "Font")
            return false;
        SetFont(*font);
        return true;
    }
    const std::string *text = valueOf<std::string>(value);
    if (!text)
        return false;
    if (property == "Caption") {
        SetCaption(*text);
    } else if (property == "Icon") {
        SetIcon(*text);
    } else if (property == "BorderStyle") {
        if (*text != "bsSizeable" && *text != "bsSingle")
            return false;
        SetBorderStyle(*text == "bsSizeable" ? bsSizeable : bsSingle);
    } else if (property == "WindowState") {
        if (*text == "wsNormal")
            SetWindowState(wsNormal);
        else if (*text == "wsMinimized")
            SetWindowState(wsMinimized);
        else if (*text == "wsMaximized")
            SetWindowState(wsMaximized);
        else
            return false;
    } else if (property == "Position") {
        // Only the designed position is offered; the frame goes where Left and Bottom say.
        return *text == "poDesigned";
    } else {
        return TComponent::SetProperty(property, value);
    }
    return true;
}

TNotifyEvent *TForm::NotifyEvent(std::string_view event)
{
    return event == "OnCreate" ? &OnCreate : nullptr;
}

TNotifyHandler TForm::FindNotifyHandler(std::string_view name) const
{
    const auto found = notifyHandlers_.find(name);
    return found == notifyHandlers_.end() ? TNotifyHandler() : found->second;
}

TPaintHandler TForm::FindPaintHandler(std::string_view name) const
{
    const auto found = paintHandlers_.find(name);
    return found == paintHandlers_.end() ? TPaintHandler() : found->second;
}

bool TForm::SetPublishedField(std::string_view name, TComponent *component)
{
    const auto found = fields_.find(name);
    // The stored function returns true or throws on a class mismatch, so false can only mean that
    // no such field is published.
    return found != fields_.end() && found->second(component);
}

void ThrowFieldMismatch(std::string_view field)
{
    // Defined here so that the PublishField template in the header can raise the error without
    // needing the exception's declaration.
    throw EComponentError("Published field '" + std::string(field) +
                          "' does not fit the class of the component of that name");
}

TComponent &TForm::InsertComponent(std::unique_ptr<TComponent> component)
{
    if (auto *control = dynamic_cast<TControl *>(component.get())) {
        QWidget *widget = control->Widget();
        // setParent hides the widget, hence the show() below. The widget now has a Qt parent while
        // its component belongs to components_, which is why the destructor clears that list
        // first.
        widget->setParent(this);
        widget->setGeometry(controlGeometry(*control, height()));
        widget->show();
    }
    components_.push_back(std::move(component));
    // Refers to the component itself, not to the vector's slot, so the reference outlives later
    // insertions.
    return *components_.back();
}

TComponent *TForm::FindComponent(std::string_view name) const
{
    // Where two components share a name, the one inserted first is found.
    const auto found =
        std::find_if(components_.begin(), components_.end(),
                     [name](const auto &component) { return component->Name == name; });
    return found == components_.end() ? nullptr : found->get();
}

void TForm::Loaded()
{
    // Going backwards keeps the design order among the zoBottom controls as well.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
        auto *control = dynamic_cast<TControl *>(it->get());
        // lower() puts a widget beneath all its siblings, so the last one lowered lies deepest:
        // with A before B in the design, B is lowered first and A ends up under it.
        if (control && control->ZOrder == zoBottom)
            control->Widget()->lower();
    }
    applyTabOrder();
    PlaceControls();
}

void TForm::applyTabOrder()
{
    std::vector<TControl *> chain;
    for (const auto &component : components_) {
        auto *control = dynamic_cast<TControl *>(component.get());
        if (!control)
            continue;
        // Asks whether a value is present, so a TabOrder of 0 counts as set.
        if (control->TabOrder)
            chain.push_back(control);
        else
            leaveTabChain(control->Widget());
    }
    // Stable, so that controls with equal TabOrder follow each other in design order.
    std::stable_sort(chain.begin(), chain.end(), [](const TControl *a, const TControl *b) {
        return *a->TabOrder < *b->TabOrder;
    });
    // Qt links two widgets per call, so the pairs are joined from front to back: a-b, then b-c.
    // Starting at 1 leaves an empty chain or a single control alone.
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1]->Widget(), chain[i]->Widget());
}

void TForm::PlaceControls()
{
    for (const auto &component : components_) {
        if (auto *control = dynamic_cast<TControl *>(component.get()))
            control->Widget()->setGeometry(controlGeometry(*control, height()));
    }
}

void TForm::makeOverlay()
{
    overlay_ = QImage(overlaySize_, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before it is drawn over the
    // background.
    overlay_.fill(Qt::transparent);
}

void TForm::growOverlay()
{
    // Takes the larger value of each dimension, so the overlay does not shrink: 300 by 200 in a
    // window of 250 by 400 becomes 300 by 400, and the old picture is then copied to y 200.
    const QSize needed = overlaySize_.expandedTo(size());
    if (needed == overlaySize_)
        return;
    overlaySize_ = needed;
    if (overlay_.isNull())
        return;
    QImage grown(needed, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    // Canvas coordinates start at the bottom: what was drawn keeps its distance from the lower
    // left corner, like the controls.
    QPainter painter(&grown);
    // Copies the pixels with their alpha instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, topOfBox(0, overlay_.height(), needed.height()), overlay_);
    // The painter must let go of the image before it is moved away.
    painter.end();
    overlay_ = std::move(grown);
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The platform knows the real decoration once the window exists; place the frame with it
    // once. Later (spontaneous) shows, such as a restore, leave the window where the user put it.
    if (!event->spontaneous() && !placedOnScreen_) {
        placedOnScreen_ = true;
        moveFrame();
    }
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    growOverlay();
    PlaceControls();
}

void TForm::drawBackground(QPainter &painter, const QRect &area) const
{
    painter.fillRect(area, ToQColor(color_));
}

void TForm::drawOverlay(QPainter &painter, const QRect &area) const
{
    if (overlay_.isNull())
        return;
    // Zero or negative: after shrinking from 400 to 300 it is -100, so the window's row 0 shows
    // overlay row 100 and the drawing stays tied to the lower edge. Source and target have equal
    // sizes, so nothing is scaled.
    const int offset = topOfBox(0, overlay_.height(), height());
    painter.drawImage(area, overlay_, area.translated(0, -offset));
}

void TForm::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The background has to come first, as the overlay is blended onto it; both are limited to the
    // area to be repainted.
    drawBackground(painter, event->rect());
    drawOverlay(painter, event->rect());
}

void TForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}
