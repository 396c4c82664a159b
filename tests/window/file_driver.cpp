// SPDX-License-Identifier: GPL-3.0-or-later

// A Qt input-driver plug-in that plays the user of the real n-eck program in a child process
// for the tests of files and of the recovery file. It answers the information message with
// "Ok", and every other message box with the next button of NECK_ANSWERS (texts separated by
// "|"); a file dialog gets NECK_SAVE_AS typed in. Once the main window has painted it runs the
// steps of NECK_PLAY (separated by ","), reporting on standard output:
//   report  "y: <items>" and "z: <items>", each list's items joined by "|"
//   title   "title: <window title>"
//   edit    types 42 over the first row of the y list; reports "edited"
//   edit=T  types T there instead
//   wait    waits for a line on standard input, while the window goes on
//   save    Ctrl+S
//   quit    Ctrl+Q
//   close   closes the main window as its title bar does

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace
{

void report(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QStringList fromEnvironment(const char *name, char separator)
{
    return QString::fromUtf8(qgetenv(name)).split(separator, Qt::SkipEmptyParts);
}

QWidget *mainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == "Form1" && window->isVisible())
            return window;
    return nullptr;
}

QAbstractItemView *listOf(const char *name)
{
    QWidget *window = mainWindow();
    QWidget *box = window ? window->findChild<QWidget *>(name) : nullptr;
    return box ? box->findChild<QAbstractItemView *>("list") : nullptr;
}

QString itemsOf(const char *name)
{
    QAbstractItemView *view = listOf(name);
    QStringList items;
    for (int row = 0; view && row < view->model()->rowCount(); ++row)
        items << view->model()->index(row, 0).data().toString();
    return items.join('|');
}

class FileDriver : public QObject
{
public:
    FileDriver()
        : steps_(fromEnvironment("NECK_PLAY", ',')), answers_(fromEnvironment("NECK_ANSWERS", '|'))
    {
        // Two timers: a timer is not fired again while its own call runs, and a step's call
        // runs the dialogs it opens.
        connect(&dialogs_, &QTimer::timeout, this, &FileDriver::answerDialog);
        dialogs_.start(20);
        connect(&stepTimer_, &QTimer::timeout, this, &FileDriver::nextStep);
        stepTimer_.start(20);
        QTimer::singleShot(60000, this, [] {
            report("gave up");
            std::_Exit(3);
        });
    }

private:
    void answerDialog()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && !dialog->property("answered").toBool()) {
            dialog->setProperty("answered", true);
            QTimer::singleShot(0, dialog, [this, dialog] { answer(dialog); });
        }
    }

    void nextStep()
    {
        QWidget *window = mainWindow();
        if (!window || busy_ || QApplication::activeModalWidget())
            return;
        if (steps_.isEmpty())
            return;
        if (steps_.constFirst() == "wait") {
            // Without blocking: the window's own timers go on while the test decides.
            pollfd input{STDIN_FILENO, POLLIN, 0};
            if (::poll(&input, 1, 0) <= 0)
                return;
            char line[64];
            [[maybe_unused]] const ssize_t got = ::read(STDIN_FILENO, line, sizeof line);
            steps_.removeFirst();
            return;
        }
        busy_ = true;
        const QString step = steps_.takeFirst();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            report("not active");
        QTest::qWait(100);
        play(step, window);
        busy_ = false;
    }

    void answer(QDialog *dialog)
    {
        if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
            if (auto *name = files->findChild<QLineEdit *>("fileNameEdit"))
                name->setText(QString::fromUtf8(qgetenv("NECK_SAVE_AS")));
            static_cast<QDialog *>(files)->accept();
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box) {
            dialog->reject();
            return;
        }
        const bool information = box->inherits("TMessageBox");
        if (!information)
            report("box: " + box->text());
        const QString wanted = information ? QString("&Ok") : answers_.value(0);
        if (!information && !answers_.isEmpty())
            answers_.removeFirst();
        for (QAbstractButton *button : box->buttons())
            if (button->text() == wanted) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        report("no button " + wanted);
        box->reject();
    }

    void play(const QString &step, QWidget *window)
    {
        if (step == "report") {
            report("y: " + itemsOf("EditListBox1"));
            report("z: " + itemsOf("EditListBox2"));
        } else if (step == "title") {
            report("title: " + window->windowTitle());
        } else if (step == "edit" || step.startsWith("edit=")) {
            const QString text = step == "edit" ? QStringLiteral("42") : step.mid(5);
            QAbstractItemView *view = listOf("EditListBox1");
            const QRect row = view->visualRect(view->model()->index(0, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
            // Key by key to whoever has the focus: the first opens the edit line.
            for (const QChar key : text)
                QTest::keyClicks(QApplication::focusWidget(), QString(key));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            report("edited");
        } else if (step == "save") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        } else if (step == "quit") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        } else if (step == "close") {
            window->close();
        }
    }

    QStringList steps_;
    QStringList answers_;
    QTimer dialogs_;
    QTimer stepTimer_;
    bool busy_ = false;
};

} // namespace

class FileDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "file_driver.json")

public:
    QObject *create(const QString &, const QString &) override { return new FileDriver; }
};

#include "file_driver.moc"
