// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/label.h"

#include "classlib/canvas.h"
#include "classlib/font.h"
#include "classlib/property_value.h"

#include <QPaintEvent>
#include <QPainter>

namespace
{

constexpr int defaultHeight = 20;
constexpr Qt::Alignment captionAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Captions place text with blanks: "I   =" carries a Greek letter of another label over its
// three blanks and its "=" right of that label, 21 units from its left edge. The design's
// bitmap desktop font has blanks of about half an em; an outline font's blank is nearer a
// quarter, and the letter's label then covers the "=". So a caption is written with each blank
// as an en space, half an em wide in any face.
QString withWideBlanks(QString text)
{
    return text.replace(QLatin1Char(' '), QChar(0x2002));
}

} // namespace

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    Height = defaultHeight;
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLabel::SetCaption(const std::string &caption)
{
    caption_ = caption;
    showCaption();
}

void TLabel::SetColor(TColor color)
{
    color_ = color;
    update();
}

void TLabel::SetParentFont(bool parentFont)
{
    parentFont_ = parentFont;
    applyFont();
}

void TLabel::SetFont(const TFontDesign &font)
{
    font_ = font;
    parentFont_ = false;
    applyFont();
}

QString TLabel::DisplayText() const
{
    const QString caption = QString::fromStdString(caption_);
    return !parentFont_ && IsSymbolFace(font_.Name) ? SymbolToUnicode(caption) : caption;
}

void TLabel::applyFont()
{
    // A default-constructed font resolves nothing, so the label takes its parent's again.
    setFont(parentFont_ ? QFont() : ToQFont(font_));
    showCaption();
}

void TLabel::showCaption()
{
    // QLabel's text is what assistive technology reads; the painting below is our own.
    const QString shown = DisplayText();
    setText(shown);
    setAccessibleName(shown);
    update();
}

bool TLabel::SetProperty(std::string_view property, const TPropertyValue &value)
{
    if (const auto fitted = SetCaptionedProperty(*this, property, value))
        return *fitted;
    return TControl::SetProperty(property, value);
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(rect(), captionAlignment | Qt::TextSingleLine, withWideBlanks(DisplayText()));
}
