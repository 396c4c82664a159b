// SPDX-License-Identifier: GPL-3.0-or-later

// A Qt input-driver plug-in that plays the user of the real n-eck program in a child process:
// it reports on standard output which window comes up when, answers the information message
// with "Ok" and closes the main window after its first paint. Qt loads it by its own option
// (-plugin neckdriver) or QT_QPA_GENERIC_PLUGINS; the program itself knows nothing of it.

#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace
{

constexpr int giveUpMilliseconds = 60000;

void report(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString(widget->metaObject()->className())
                                          : widget->objectName();
}

QStringList otherVisibleWindows(const QWidget *except)
{
    QStringList names;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != except && window->isVisible())
            names << nameOf(window);
    }
    return names;
}

class StartupDriver : public QObject
{
public:
    StartupDriver()
    {
        QTimer::singleShot(giveUpMilliseconds, this, [] {
            report("gave up");
            std::_Exit(3);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow())
            return false;
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(widget))
                messageShown(box);
            else
                report(QString("shown window:%1 visible=%2")
                           .arg(nameOf(widget), otherVisibleWindows(widget).join(',')));
        } else if (event->type() == QEvent::Paint && !qobject_cast<QMessageBox *>(widget) &&
                   !painted_) {
            painted_ = true;
            report("painted " + nameOf(widget));
            QTimer::singleShot(0, widget, [widget] {
                report("closing");
                widget->close();
            });
        }
        return false;
    }

private:
    void messageShown(QMessageBox *box)
    {
        report("shown message visible=" + otherVisibleWindows(box).join(','));
        report("title " + box->windowTitle());
        report(QString("lines %1").arg(box->text().split('\n').size()));
        QPointer<QMessageBox> answering(box);
        QTimer::singleShot(0, box, [answering] {
            if (!answering)
                return;
            QAbstractButton *ok = answering->buttons().value(0);
            report("answered " + (ok ? ok->text() : QString("nothing")));
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
        });
    }

    bool painted_ = false;
};

} // namespace

class StartupDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_driver.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        auto *driver = new StartupDriver;
        QCoreApplication::instance()->installEventFilter(driver);
        return driver;
    }
};

#include "startup_driver.moc"
