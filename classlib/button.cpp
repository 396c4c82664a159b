// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/button.h"

#include "classlib/canvas.h"
#include "classlib/font.h"
#include "classlib/mnemonic.h"
#include "classlib/property_value.h"

#include <QKeyEvent>

// Adapts QPushButton to the class library: properties arrive by name through SetProperty, and
// mouse and keyboard presses alike reach OnClick through Qt's clicked signal. The setters keep the
// library's own value and give Qt a converted one.
TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { OnClick(this); });
}

void TButton::SetCaption(const std::string &caption)
{
    caption_ = caption;
    setText(MnemonicText(caption));
    setAccessibleName(PlainCaption(caption));
}

void TButton::SetColor(TColor color)
{
    color_ = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Button, ToQColor(color));
    colours.setColor(QPalette::ButtonText, ToQColor(clBtnText));
    setPalette(colours);
}

void TButton::SetParentFont(bool parentFont)
{
    parentFont_ = parentFont;
    // A default QFont sets no attributes, so the button inherits its font again; font_ is kept for
    // a later SetParentFont(false).
    setFont(parentFont_ ? QFont() : ToQFont(font_));
}

void TButton::SetFont(const TFontDesign &font)
{
    font_ = font;
    SetParentFont(false);
}

bool TButton::SetProperty(std::string_view property, const TPropertyValue &value)
{
    if (const auto fitted = SetCaptionedProperty(*this, property, value))
        return *fitted;
    return TControl::SetProperty(property, value);
}

TNotifyEvent *TButton::NotifyEvent(std::string_view event)
{
    return event == "OnClick" ? &OnClick : nullptr;
}

// The keypad flag is masked out because Enter on the number pad carries it. With Shift, Ctrl or
// Alt held, the key goes on to QPushButton.
void TButton::keyPressEvent(QKeyEvent *event)
{
    // Space is Qt's own key for a focused button; Return and Enter press it as well.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
