// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/item_edit_line.h"

#include "classlib/list_items.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace
{

// An item is one line: pasting text with line breaks into the edit line changes nothing
// (several values are pasted into the list, one item each).
class OneLine : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        return input.contains(QLatin1Char('\n')) || input.contains(QLatin1Char('\r')) ? Invalid
                                                                                      : Acceptable;
    }
};

} // namespace

ItemEditLine::ItemEditLine(QWidget *parent) : QLineEdit(parent)
{
    setMaxLength(TListItems::MaxLength);
    setValidator(new OneLine(this));
    setFrame(false);
}

void ItemEditLine::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit storeRequested(0);
        return;
    case Qt::Key_Up:
        emit storeRequested(-1);
        return;
    case Qt::Key_Down:
        emit storeRequested(+1);
        return;
    case Qt::Key_Escape:
        emit cancelRequested();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void ItemEditLine::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Switching to another window or opening the edit line's own context menu leaves the edit
    // open: the focus comes back to it.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        emit focusLeft();
}
