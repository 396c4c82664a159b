// SPDX-License-Identifier: GPL-3.0-or-later

// A Qt input-driver plug-in for the start-up benchmark. Loaded into a program by Qt itself
// (QT_QPA_GENERIC_PLUGINS=neckprobe), it writes the CLOCK_MONOTONIC time in nanoseconds to
// standard output when the measured point is reached and ends the process there:
//   NECK_PROBE_POINT=message  the first paint of a message box;
//   NECK_PROBE_POINT=paint    the first paint of any other window; a message box on the way is
//                             answered with its first button at once.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace
{

[[noreturn]] void reachedPoint()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    std::_Exit(0);
}

class StartupProbe : public QObject
{
public:
    explicit StartupProbe(bool atMessage) : atMessage_(atMessage) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (event->type() == QEvent::Paint && (box != nullptr) == atMessage_)
            reachedPoint();
        if (event->type() == QEvent::Show && box && !atMessage_) {
            QPointer<QMessageBox> answering(box);
            QTimer::singleShot(0, box, [answering] {
                if (answering && !answering->buttons().isEmpty())
                    answering->buttons().front()->click();
            });
        }
        return false;
    }

private:
    bool atMessage_;
};

} // namespace

class StartupProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startup_probe.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        const QByteArray point = qgetenv("NECK_PROBE_POINT");
        auto *probe = new StartupProbe(point == "message");
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "startup_probe.moc"
