// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Answers the information message as a user would: a timer finds the visible message box,
// records what it shows and what else is on the screen at that moment, runs the test's own
// look-around, and clicks "Ok".

#include "classlib/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

struct SeenMessage {
    QString title;
    std::string message; // as handed to the box, CR LF and all
    QString shownText;   // as the box shows it
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QStringList otherVisibleWindows; // object names or class names
};

class MessageAnswerer : public QObject
{
public:
    MessageAnswerer()
    {
        connect(&timer_, &QTimer::timeout, this, &MessageAnswerer::answer);
        timer_.start(pollMilliseconds);
    }

    // Runs while the box is on the screen, before it is answered.
    std::function<void()> duringMessage;
    QList<SeenMessage> seen;

private:
    static constexpr int pollMilliseconds = 10;

    void answer()
    {
        auto *box = qobject_cast<TMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == answering_)
            return;
        answering_ = box;
        SeenMessage message{box->windowTitle(), box->Message(), box->text(), box->icon(), {}, {}};
        QAbstractButton *ok = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            message.buttons << button->text();
            ok = button;
        }
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != box && window->isVisible())
                message.otherVisibleWindows
                    << (window->objectName().isEmpty() ? window->metaObject()->className()
                                                       : window->objectName());
        }
        seen << message;
        if (duringMessage)
            duringMessage();
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->done(0);
        answering_ = nullptr;
    }

    QTimer timer_;
    TMessageBox *answering_ = nullptr;
};
