// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Answers the dialogs that the window brings up, one after the other, as a user would: a timer
// finds the active modal dialog, records what it is, and hands it to the next step, which
// fills it in and closes it. A dialog with no step left is recorded and rejected; a dialog that
// a step leaves open is rejected at once, and one that stays up past the deadline of
// support/modal_deadline.h fails the test.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <utility>

class DialogAnswers : public QObject
{
public:
    using Step = std::function<void(QDialog *dialog)>;

    explicit DialogAnswers(std::deque<Step> steps = {}) : steps_(std::move(steps))
    {
        connect(&timer_, &QTimer::timeout, this, &DialogAnswers::answer);
        timer_.start(10);
    }

    void then(Step step) { steps_.push_back(std::move(step)); }
    bool done() const { return steps_.empty(); }

    // What was shown: "Class: title: text" of every dialog, in order.
    QStringList seen;

    // A file dialog: types `path` into its name field and accepts it, as a user does. (Choosing
    // the file with selectFile() leaves the name field empty on some machines, and the dialog's
    // Save button disabled.) With a `filter`, that file type is chosen first.
    static Step file(QString path, QString filter = QString())
    {
        return [path, filter](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY2(files, qPrintable(dialog->metaObject()->className()));
            if (!filter.isEmpty()) {
                QVERIFY2(files->nameFilters().contains(filter),
                         qPrintable(files->nameFilters().join(";;")));
                files->selectNameFilter(filter);
            }
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            // QFileDialog's own accept, through QDialog's public one.
            static_cast<QDialog *>(files)->accept();
        };
    }
    // A message box: clicks the button shown as `text` ("&Speichern").
    static Step button(QString text)
    {
        return [text](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY2(box, qPrintable(dialog->metaObject()->className()));
            for (QAbstractButton *button : box->buttons())
                if (button->text().remove('&') == QString(text).remove('&')) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            QFAIL(qPrintable("no button " + text + " in: " + box->text()));
        };
    }

private:
    void answer()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        auto *box = qobject_cast<QMessageBox *>(dialog);
        seen << QStringLiteral("%1: %2: %3")
                    .arg(dialog->metaObject()->className(), dialog->windowTitle(),
                         box ? box->text() : QString());
        if (steps_.empty()) {
            dialog->reject();
            return;
        }
        const Step step = std::move(steps_.front());
        steps_.pop_front();
        // Answered from the event loop, not from inside the timer's call.
        QTimer::singleShot(0, dialog, [step, dialog] {
            step(dialog);
            // A step that failed must not leave the test waiting on its dialog.
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    std::deque<Step> steps_;
    QTimer timer_;
};
