// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window as the program shows it: started, in its frame with the menu bar, its start
// done (the questions of the start answered by the test), on the screen and active.

#include "support/dialog_answers.h"
#include "support/started_form1.h"

#include "window/form1_frame.h"
#include "window/menu_bar.h"

#include <QApplication>
#include <QKeyCombination>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <deque>
#include <memory>

// The started window in its frame, on the screen and active.
class FramedWindow
{
public:
    // The recovery file's wait in these tests: short, so that the tests wait little.
    static constexpr std::chrono::milliseconds WriteDelay{100};

    // `atStart` answers the questions of the start, after the information message.
    FramedWindow(const QStringList &arguments = {}, std::deque<DialogAnswers::Step> atStart = {})
    {
        frame = std::make_unique<Form1Frame>(*Form1);
        frame->Recovery().SetWriteDelay(WriteDelay);
        {
            DialogAnswers answers(std::move(atStart));
            frame->Start(arguments);
            startAnswered = answers.done();
            startSeen = answers.seen;
        }
        frame->show();
        frame->activateWindow();
        shown =
            QTest::qWaitForWindowExposed(frame.get()) && QTest::qWaitForWindowActive(frame.get());
    }
    ~FramedWindow() { frame.reset(); }

    QAction *command(const QString &text) const { return frame->Menus()->FindCommand(text); }
    // A shortcut pressed where the user's focus is.
    void keys(QKeyCombination combination) const
    {
        if (!frame->isActiveWindow()) {
            frame->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        }
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }

    StartedForm1 started;
    std::unique_ptr<Form1Frame> frame;
    bool shown = false;
    // The dialogs of the start: every answer given, and what they showed.
    bool startAnswered = false;
    QStringList startSeen;
};
