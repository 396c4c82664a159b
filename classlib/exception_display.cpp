// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/exception_display.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace
{

// The handler that failed runs inside Qt's event dispatch; unwinding or destroying static
// objects from here would run through Qt frames, so the process is left directly.
void leaveProcess(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

ProgramEnd &programEnd()
{
    static ProgramEnd end = leaveProcess;
    return end;
}

// `safe` is the default button and the one Esc presses.
QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton safe)
{
    QMessageBox box(icon, title, text, buttons);
    // The box speaks English as a whole: its buttons keep their own texts, whatever language
    // Qt's standard buttons are given.
    const std::pair<QMessageBox::StandardButton, const char *> captions[] = {
        {QMessageBox::Yes, "&Yes"}, {QMessageBox::No, "&No"}, {QMessageBox::Ok, "OK"}};
    for (const auto &[button, caption] : captions)
        if (QAbstractButton *shown = box.button(button))
            shown->setText(QString::fromLatin1(caption));
    box.setDefaultButton(safe);
    box.setEscapeButton(safe);
    box.setTextFormat(Qt::PlainText);
    box.setAccessibleName(title);
    box.setAccessibleDescription(text);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void ShowExceptionDialog(const CaughtError &error)
{
    const QString message = QString::fromStdString(error.message);
    const QString location = QString::fromStdString(error.location);
    // No is the default: a typo, then Enter, must not end the program and lose the corners.
    const auto answer =
        ask(QMessageBox::Critical, QStringLiteral("Critical Error"),
            message + " at " + location + " !\n" + QStringLiteral("Terminate program ?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    ask(QMessageBox::Question, QStringLiteral("Exception occured"),
        "Exception occured: " + message + " at " + location + "\n" +
            QStringLiteral("Program is terminated."),
        QMessageBox::Ok, QMessageBox::Ok);
    programEnd()(EXIT_FAILURE);
}

ProgramEnd SetProgramEnd(ProgramEnd end)
{
    return std::exchange(programEnd(), end ? std::move(end) : ProgramEnd(leaveProcess));
}
