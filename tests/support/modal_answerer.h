// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Answers the modal message boxes that the code under test brings up, as a user would: a timer
// finds the active modal box, records what it shows and what else is on the screen at that
// moment, runs the test's own look-around and clicks the button of the answer.

#include "classlib/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>

struct ShownBox {
    QString title;
    QString text; // as the box shows it
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons; // their texts as shown, "&" marks the mnemonic
    QString accessibleName;
    QString accessibleDescription;
    std::string message;             // a message box's text as handed over, CR LF and all
    QStringList otherVisibleWindows; // object names or class names
};

class ModalAnswerer : public QObject
{
public:
    // `answers`: for each box in turn, the text of the button to click ("&Yes", "&Ok"), or a key
    // pressed on the box's focused widget ("key:Return", "key:Esc"), as a user answers
    // without the mouse. A box beyond the answers, or one without the button, is recorded and
    // closed with Esc.
    explicit ModalAnswerer(QStringList answers) : answers_(std::move(answers)) { start(); }

    // Answers every message box (ShowMessage), however many come, with its button, and leaves
    // other boxes (an error's) to an answerer of their own.
    struct EveryMessage {
    };
    explicit ModalAnswerer(EveryMessage) : everyMessage_(true) { start(); }

    // Runs while a box is on the screen, before it is answered.
    std::function<void()> duringBox;
    QList<ShownBox> shown;
    QStringList unanswered; // what went wrong, for the test's message
    QPointer<QMessageBox> lastBox;

private:
    static constexpr int pollMilliseconds = 10;
    static inline const QString keyPrefix = QStringLiteral("key:");

    void start()
    {
        connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::answerActiveBox);
        timer_.start(pollMilliseconds);
    }

    void answerActiveBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == answering_)
            return;
        auto *message = qobject_cast<TMessageBox *>(box);
        if (everyMessage_ && !message)
            return;
        answering_ = box;
        lastBox = box;
        ShownBox seen{box->windowTitle(),
                      box->text(),
                      box->icon(),
                      {},
                      box->accessibleName(),
                      box->accessibleDescription(),
                      message ? message->Message() : std::string(),
                      {}};
        QAbstractButton *toClick = nullptr;
        const QString answer = shown.size() < answers_.size() ? answers_[shown.size()] : QString();
        for (QAbstractButton *button : box->buttons()) {
            seen.buttons << button->text();
            if (everyMessage_ || (!answer.isEmpty() && button->text() == answer))
                toClick = button;
        }
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != box && window->isVisible())
                seen.otherVisibleWindows
                    << (window->objectName().isEmpty() ? window->metaObject()->className()
                                                       : window->objectName());
        }
        shown << seen;
        if (duringBox)
            duringBox();
        if (answer.startsWith(keyPrefix)) {
            const QKeySequence key(answer.mid(keyPrefix.size()));
            QWidget *target = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(target, key[0].key());
        } else if (toClick) {
            QTest::mouseClick(toClick, Qt::LeftButton);
        } else if (everyMessage_) {
            box->done(0);
        } else {
            unanswered << QStringLiteral("box '%1' has no answer '%2'").arg(seen.title, answer);
            QTest::keyClick(box, Qt::Key_Escape);
            if (box->isVisible())
                box->done(0);
        }
        answering_ = nullptr;
    }

    QStringList answers_;
    bool everyMessage_ = false;
    QTimer timer_;
    QMessageBox *answering_ = nullptr;
};
