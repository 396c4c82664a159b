// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMessageBox>

#include <string>

enum TMsgDlgType { mtInformation, mtWarning, mtError, mtConfirmation };

// The one-text message dialog: the icon of its type at the left, the message line by line
// (each CR LF starts a line; a line too long for the box wraps at blanks) and one button
// "~Ok" ("Ok", O the mnemonic). The title is the full path of the program's executable unless
// set otherwise. Title and text are the box's accessible name and description.
class TMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit TMessageBox(QWidget *parent = nullptr);

    const std::string &Message() const { return message_; }
    void SetMessage(const std::string &message);
    void SetDlgType(TMsgDlgType type);
    void SetCaption(const std::string &caption);
    // Shows the box modally until the user closes it.
    void Execute();

private:
    std::string message_;
};

// Shows `text` in an information TMessageBox and returns when the user has closed it; the box
// is freed then.
void ShowMessage(const std::string &text);
