// SPDX-License-Identifier: GPL-3.0-or-later

// "Querschnittswerte" on a 1280 x 1024 screen beside the real main window: it opens on the
// screen, with its buttons whole and clear of the main window's client area, and it opens again
// where the user left it, but only after a run in which a file was opened.

#include "support/framed_window.h"

#include "window/values_window.h"
#include "window/values_window_place.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

namespace
{

const QSize kScreen(1280, 1024);

QRect globalRect(const QWidget &widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

QString writtenSection(const QTemporaryDir &folder)
{
    const QString path = folder.filePath("dreieck.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("0\t0\n100\t0\n0\t50\n") < 0)
        return {};
    return path;
}

} // namespace

class ValuesWindowPlaceTest : public QObject
{
    Q_OBJECT

public:
    explicit ValuesWindowPlaceTest(QString configHome) : configHome_(std::move(configHome)) {}

private slots:
    void init();
    void opensOnTheScreenBesideTheClientArea();
    void placeIsKeptOnlyOnceAFileIsOpen();

private:
    QString configHome_;
};

void ValuesWindowPlaceTest::init()
{
    QDir(configHome_).removeRecursively();
    QDir().mkpath(configHome_);
}

void ValuesWindowPlaceTest::opensOnTheScreenBesideTheClientArea()
{
    FramedWindow window;
    QVERIFY(window.shown);
    const QRect screen = window.frame->screen()->availableGeometry();
    QCOMPARE(screen.size(), kScreen);

    ValuesWindow *values = ShowValuesWindow(*Form1);
    QVERIFY(QTest::qWaitForWindowExposed(values));
    const QRect frame = values->frameGeometry();
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())));
    QVERIFY(!frame.intersects(globalRect(*Form1)));
    QVERIFY(values->width() >= values->minimumSizeHint().width());
    QVERIFY(values->height() >= values->minimumSizeHint().height());
    for (const QPushButton *button : {values->CopyButton(), values->ExportButton()}) {
        QVERIFY(screen.contains(globalRect(*button)));
        QVERIFY(
            values->rect().contains(QRect(button->mapTo(values, QPoint(0, 0)), button->size())));
    }
}

void ValuesWindowPlaceTest::placeIsKeptOnlyOnceAFileIsOpen()
{
    const QRect moved(40, 520, 760, 460);
    // A run without files: the window is moved and the program closed; nothing is kept.
    {
        FramedWindow window;
        QVERIFY(window.shown);
        ValuesWindow *values = ShowValuesWindow(*Form1);
        QVERIFY(QTest::qWaitForWindowExposed(values));
        values->setGeometry(moved);
        QVERIFY(window.frame->close());
    }
    QVERIFY(!RememberedValuesPlace());
    QVERIFY(QDir(configHome_).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // A run with a file: the place and size are kept when the program closes.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString section = writtenSection(folder);
    QVERIFY(!section.isEmpty());
    {
        FramedWindow window;
        QVERIFY(window.shown);
        window.frame->OpenFile(section);
        QVERIFY(window.frame->Document().Tracking());
        ValuesWindow *values = ShowValuesWindow(*Form1);
        QVERIFY(QTest::qWaitForWindowExposed(values));
        values->setGeometry(moved);
        QTRY_COMPARE(values->geometry(), moved);
        QVERIFY(window.frame->close());
    }
    QCOMPARE(RememberedValuesPlace(), std::optional<QRect>(moved));

    // The next run opens it there, though its first place would be elsewhere.
    FramedWindow window;
    QVERIFY(window.shown);
    ValuesWindow *values = ShowValuesWindow(*Form1);
    QVERIFY(QTest::qWaitForWindowExposed(values));
    QCOMPARE(values->geometry(), moved);
}

int main(int argc, char *argv[])
{
    // A screen of the size the window must fit, on the headless platform.
    QTemporaryDir folder;
    const QString screens = folder.filePath("screens.json");
    QFile config(screens);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, )"
                                    R"("width": %1, "height": %2, "logicalDpi": 96}]})")
                         .arg(kScreen.width())
                         .arg(kScreen.height())
                         .toUtf8()) < 0)
        return 2;
    config.close();
    qputenv("QT_QPA_PLATFORM", QFile::encodeName("offscreen:configfile=" + screens));
    // The settings of this test, never the user's.
    const QString home = folder.filePath("config");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    ValuesWindowPlaceTest test(home);
    return QTest::qExec(&test, argc, argv);
}

#include "values_window_place_test.moc"
