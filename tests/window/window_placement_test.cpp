// SPDX-License-Identifier: GPL-3.0-or-later

// Where the values window goes beside the main window, for screens and main windows of given
// geometries: every place lies on the screen's available part, and beside the main window's
// client area wherever the screen has room for the window's minimum size there.

#include "window/window_placement.h"

#include <QTest>

namespace
{

// The main window as the design places it on a desktop: frame at (267, 18), 719 by 570 with
// the menu bar; its client area 711 by 515 inside.
const QRect kMainFrame(267, 18, 719, 570);
const QRect kMainClient(271, 69, 711, 515);
const QSize kWanted(960, 600);
const QSize kMinimum(400, 400);
constexpr int kGap = 8;

} // namespace

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void placeBeside_data();
    void placeBeside();
    void fitOnScreen_data();
    void fitOnScreen();
};

void WindowPlacementTest::placeBeside_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QRect>("mainClient");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("clearOfClient");

    // Right of the frame: x = 267 + 719 + 8 = 994, level with its top.
    QTest::newRow("wide screen: whole, right")
        << QRect(0, 0, 2560, 1440) << kMainFrame << kMainClient << QRect(994, 18, 960, 600) << true;
    // Right leaves 1280 - 994 = 286 columns, left 267 - 8 = 259, above none; below starts at
    // 18 + 570 + 8 = 596 and has 1024 - 596 = 428 rows, the largest area; x = 267 fits
    // (267 + 960 < 1280).
    QTest::newRow("1280 x 1024: below, lower") << QRect(0, 0, 1280, 1024) << kMainFrame
                                               << kMainClient << QRect(267, 596, 960, 428) << true;
    // A panel of 32 rows at the bottom: below the frame 992 - 596 = 396 rows are
    // fewer than the minimum. Below the client area (its last row 583) from 592 there are 400,
    // over the frame's lower edge, level with the client area's left edge.
    QTest::newRow("1280 x 992: below the client area")
        << QRect(0, 0, 1280, 992) << kMainFrame << kMainClient << QRect(271, 592, 960, 400) << true;
    // Main window at the right: left has 1000 - 8 = 992 columns, the whole window ends at
    // x = 991.
    QTest::newRow("main window at the right: whole, left")
        << QRect(0, 0, 1920, 1080) << QRect(1000, 100, 719, 570) << QRect(1004, 151, 711, 515)
        << QRect(32, 100, 960, 600) << true;
    // On the second of two screens, low on it: right of the frame, pushed up so that its
    // bottom is the screen's (1080 - 600 = 480).
    QTest::newRow("second screen: right, pushed up")
        << QRect(1920, 0, 2560, 1080) << QRect(1950, 500, 719, 570) << QRect(1954, 551, 711, 515)
        << QRect(2677, 480, 960, 600) << true;
    // The frame spans the screen's width, 700 rows high: below it 1024 - 708 = 316 rows are
    // too few. Right of the client area: x = 800 + 8, 1280 - 808 = 472 columns, over the
    // frame's menu bar but not the client area.
    QTest::newRow("wide frame: beside the client area")
        << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 700) << QRect(0, 60, 800, 600)
        << QRect(808, 60, 472, 600) << true;
    // A maximised main window leaves no room: the window stays on the screen, at its right
    // edge (1024 - 960 = 64), over the main window.
    QTest::newRow("maximised main window: on the screen")
        << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << QRect(0, 50, 1024, 718)
        << QRect(64, 0, 960, 600) << false;
    // A screen smaller than the window: shrunk to the screen.
    QTest::newRow("tiny screen: the whole screen")
        << QRect(0, 0, 800, 480) << QRect(0, 0, 800, 480) << QRect(0, 40, 800, 440)
        << QRect(0, 0, 800, 480) << false;
}

void WindowPlacementTest::placeBeside()
{
    QFETCH(QRect, available);
    QFETCH(QRect, mainFrame);
    QFETCH(QRect, mainClient);
    QFETCH(QRect, expected);
    QFETCH(bool, clearOfClient);
    const QRect place = PlaceBeside(available, mainFrame, mainClient, kWanted, kMinimum, kGap);
    QCOMPARE(place, expected);
    QVERIFY(available.contains(place));
    QCOMPARE(!place.intersects(mainClient), clearOfClient);
}

void WindowPlacementTest::fitOnScreen_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");

    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("on the screen: unchanged")
        << QRect(100, 200, 960, 600) << screen << QRect(100, 200, 960, 600);
    QTest::newRow("beyond the bottom right: moved in")
        << QRect(1000, 900, 960, 600) << screen << QRect(320, 424, 960, 600);
    QTest::newRow("above and left of the screen: moved in")
        << QRect(-500, -40, 960, 600) << screen << QRect(0, 0, 960, 600);
    QTest::newRow("taller than the screen: shrunk")
        << QRect(10, 10, 960, 1400) << screen << QRect(10, 0, 960, 1024);
    QTest::newRow("below the minimum: grown to it")
        << QRect(10, 10, 100, 100) << screen << QRect(10, 10, 400, 400);
    QTest::newRow("on a screen that is gone: onto this one")
        << QRect(3000, 100, 960, 600) << QRect(0, 24, 1280, 1000) << QRect(320, 100, 960, 600);
}

void WindowPlacementTest::fitOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    QCOMPARE(FitOnScreen(frame, available, kMinimum), expected);
}

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
