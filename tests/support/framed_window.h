// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The started main window in its frame with the menu bar, started as the main block starts it
// (the information message answered, then the frame's start with the command line's
// arguments), on the screen and active; and the menu's commands found by their text and the
// shortcuts pressed where the user's focus is.

#include "support/dialog_answers.h"
#include "support/started_form1.h"

#include "window/form1_frame.h"
#include "window/menu_bar.h"
#include "window/unit1.h"

#include <QAction>
#include <QApplication>
#include <QKeyCombination>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

class FramedWindow
{
public:
    // `arguments` are the command line's that are left for the program (`n-eck FILE`);
    // `atStart` answers the questions of the start, after the information message.
    explicit FramedWindow(const QStringList &arguments = {},
                          std::deque<DialogAnswers::Step> atStart = {})
    {
        frame = std::make_unique<Form1Frame>(*Form1);
        if (recoveryWriteDelay)
            frame->Recovery().SetWriteDelay(*recoveryWriteDelay);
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
    FramedWindow(const FramedWindow &) = delete;
    FramedWindow &operator=(const FramedWindow &) = delete;

    QAction *command(const QString &text) const { return frame->Menus()->FindCommand(text); }
    // A shortcut pressed where the user's focus is.
    void keys(QKeyCombination combination) const
    {
        // A desktop gives the window its activation back when a dialog goes; the headless
        // platform leaves no window active.
        if (!frame->isActiveWindow()) {
            frame->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        }
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }

    // The recovery file's wait for every window a test program frames, when it wants one other
    // than the program's (a short one, so that its tests wait little).
    static inline std::optional<std::chrono::milliseconds> recoveryWriteDelay;

    StartedForm1 started;
    std::unique_ptr<Form1Frame> frame;
    bool shown = false;
    // The dialogs of the start: every answer given, and what they showed.
    bool startAnswered = false;
    QStringList startSeen;
};
