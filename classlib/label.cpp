// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/label.h"

#include "classlib/canvas.h"
#include "classlib/font.h"
#include "classlib/property_value.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>

namespace
{

constexpr int defaultHeight = 20;
constexpr Qt::Alignment captionAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Captions make room with blanks: "I   =" (and "I  =" after a calculation) carries the Greek
// letter of another label over its blanks, and its "=" must show right of that label, 21 units
// from its own left edge. An outline font's blank is about a quarter of an em, and the letter's
// label then covers the "=". So a single blank between words keeps the font's width, and each
// blank of a run of two or more, which is there to make room, is three quarters of an em wide.
constexpr qreal roomBlankEms = 0.75;

void drawCaption(QPainter &painter, const QRectF &area, const QString &text)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal roomBlank = roomBlankEms * QFontInfo(painter.font()).pixelSize();
    const QLatin1String run("  ");
    qreal x = area.left();
    for (qsizetype start = 0; start < text.size() && x < area.right();) {
        qsizetype room = text.indexOf(run, start);
        if (room < 0)
            room = text.size();
        const QString words = text.mid(start, room - start);
        painter.drawText(QRectF(x, area.top(), area.right() - x, area.height()),
                         captionAlignment | Qt::TextSingleLine, words);
        x += metrics.horizontalAdvance(words);
        start = room;
        for (; start < text.size() && text[start] == QLatin1Char(' '); ++start)
            x += roomBlank;
    }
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

void TLabel::SetOverlaidBy(TLabel &overlay)
{
    overlay_ = &overlay;
    overlay.underneath_ = this;
    nameShown();
}

void TLabel::showCaption()
{
    // QLabel's text is what assistive technology reads; the painting below is our own.
    setText(DisplayText());
    nameShown();
    if (underneath_)
        underneath_->nameShown();
    update();
}

void TLabel::nameShown()
{
    QString name = DisplayText();
    if (overlay_) {
        static const QRegularExpression room(QStringLiteral("  +"));
        const QRegularExpressionMatch blanks = room.match(name);
        if (blanks.hasMatch())
            name.replace(blanks.capturedStart(), blanks.capturedLength(),
                         QLatin1Char(' ') + overlay_->DisplayText() + QLatin1Char(' '));
    }
    setAccessibleName(name);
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
    drawCaption(painter, rect(), DisplayText());
}
