// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/message_box.h"

#include "classlib/mnemonic.h"

#include <QApplication>
#include <QPushButton>

namespace
{

// Builds a modal dialog with a single button and fills in its icon, title and text. The
// constructor sets all that a caller may leave alone, so ShowMessage only adds the text and runs
// the box. The setters pass their values straight on to QMessageBox and do not depend on each
// other's order.
constexpr char okCaption[] = "~Ok";

QMessageBox::Icon iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtInformation:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

TMessageBox::TMessageBox(QWidget *parent) : QMessageBox(parent)
{
    // By default QMessageBox guesses the format, and a message that looks like HTML would be shown
    // without its tags.
    setTextFormat(Qt::PlainText);
    SetDlgType(mtInformation);
    QPushButton *ok = addButton(MnemonicText(okCaption), QMessageBox::AcceptRole);
    ok->setAccessibleName(PlainCaption(okCaption));
    setDefaultButton(ok);
    // Escape and closing the window count as pressing this button.
    setEscapeButton(ok);
    SetCaption(QCoreApplication::applicationFilePath().toStdString());
}

void TMessageBox::SetMessage(const std::string &message)
{
    message_ = message;
    // QMessageBox breaks lines at '\n' and wraps a line too wide for it at blanks.
    const QString text = QString::fromStdString(message).replace(QStringLiteral("\r\n"), "\n");
    setText(text);
    setAccessibleDescription(text);
}

void TMessageBox::SetDlgType(TMsgDlgType type)
{
    setIcon(iconOf(type));
}

void TMessageBox::SetCaption(const std::string &caption)
{
    const QString title = QString::fromStdString(caption);
    setWindowTitle(title);
    setAccessibleName(title);
}

void TMessageBox::Execute()
{
    exec();
}

void ShowMessage(const std::string &text)
{
    // With no active window the parent is null and the box stands on its own.
    TMessageBox box(QApplication::activeWindow());
    box.SetMessage(text);
    box.Execute();
}
