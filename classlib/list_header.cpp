// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/list_header.h"

#include "classlib/picture_file.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace
{

constexpr int captionMargin = 4;

struct ButtonLook {
    const char *name;
    const char *picture;
};

// The order must follow the values of Button, because the constructor casts the index in this
// table to that type.
constexpr ButtonLook buttonLooks[] = {
    {"New", ":/pictures/list_new.xpm"},
    {"Del", ":/pictures/list_del.xpm"},
    {"Up", ":/pictures/list_up.xpm"},
    {"Down", ":/pictures/list_down.xpm"},
};

} // namespace

ListHeader::ListHeader(QWidget *parent) : QWidget(parent), caption_(new QLabel(this))
{
    setObjectName(QStringLiteral("header"));
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(this);
        const QString name = QString::fromLatin1(buttonLooks[i].name);
        button->setObjectName(name);
        button->setText(name);
        button->setToolTip(name);
        // A picture that cannot be read gives an empty icon instead of an error; the button still
        // has its name as text and tooltip.
        button->setIcon(ReadIcon(QString::fromLatin1(buttonLooks[i].picture)).value_or(QIcon()));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // A click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(ButtonSize, ButtonSize);
        const auto which = static_cast<Button>(i);
        // `which` is captured by value, so each button reports its own value after the loop has
        // moved on.
        connect(button, &QToolButton::clicked, this, [this, which] { emit clicked(which); });
        buttons_[i] = button;
    }
}

void ListHeader::setCaption(const QString &caption)
{
    caption_->setText(caption);
}

QString ListHeader::caption() const
{
    return caption_->text();
}

// Fills only the background; the caption and the buttons are child widgets and are drawn over it.
void ListHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(StripColor));
}

void ListHeader::resizeEvent(QResizeEvent *)
{
    // One unit free above and below each button: its bottom lies one unit above the strip's.
    const int top = (StripHeight - ButtonSize) / 2;
    // Offsets count from the strip's right edge to a button's left edge, so the buttons stay at
    // the right when the width changes.
    for (int i = 0; i < 4; ++i)
        buttons_[i]->move(width() - ButtonOffsets[i], top);
    // Leaves a margin on both sides of the caption. With the New button's left edge at 60, the
    // width is 60 - 8 = 52 and the caption covers 4 to 56. A narrow strip would make this
    // negative, hence the lower bound of 0 below.
    const int captionWidth = width() - ButtonOffsets[New] - 2 * captionMargin;
    caption_->setGeometry(captionMargin, 0, qMax(0, captionWidth), StripHeight);
}
