// SPDX-License-Identifier: GPL-3.0-or-later

// A deadline for every modal dialog and popup menu of a GUI test. Linked into each test that
// uses the support headers, it starts with the application: a dialog or menu that is still up
// after the deadline fails the running test with a message naming it, and is closed, so that
// a test whose answer went wrong ends with a reason instead of waiting until CTest kills it.
// NECK_MODAL_DEADLINE_MS shortens the deadline for the test of the deadline itself.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace
{

constexpr int kDeadlineMilliseconds = 20'000;
constexpr int kPollMilliseconds = 50;

QString described(QWidget *widget)
{
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->windowTitle().isEmpty())
        text += QStringLiteral(" '%1'").arg(widget->windowTitle());
    if (auto *box = qobject_cast<QMessageBox *>(widget))
        text += QStringLiteral(": ") + box->text();
    return text;
}

class ModalDeadline : public QObject
{
public:
    explicit ModalDeadline(int deadline) : QObject(qApp), deadline_(deadline)
    {
        connect(&timer_, &QTimer::timeout, this, &ModalDeadline::check);
        timer_.start(kPollMilliseconds);
    }

private:
    void check()
    {
        QWidget *waiting = QApplication::activePopupWidget();
        if (!waiting)
            waiting = QApplication::activeModalWidget();
        if (waiting != watched_.data()) {
            watched_ = waiting;
            since_.start();
            return;
        }
        if (!waiting || since_.elapsed() < deadline_)
            return;
        watched_ = nullptr;
        const QString message = QStringLiteral("%1 not answered within %2 ms, closed by the test")
                                    .arg(described(waiting))
                                    .arg(deadline_);
        if (auto *dialog = qobject_cast<QDialog *>(waiting))
            dialog->reject();
        else
            waiting->close();
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        else
            qFatal("%s", qPrintable(message));
    }

    const int deadline_;
    QTimer timer_;
    QPointer<QWidget> watched_;
    QElapsedTimer since_;
};

void startModalDeadline()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    bool set = false;
    const int deadline = qEnvironmentVariableIntValue("NECK_MODAL_DEADLINE_MS", &set);
    new ModalDeadline(set && deadline > 0 ? deadline : kDeadlineMilliseconds);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startModalDeadline)
