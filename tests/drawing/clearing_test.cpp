// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/clearing.h"

#include "support/picture_checks.h"

#include <QtTest>

using picture::CanvasImage;
using picture::ExpectedPicture;

// Clears a canvas that starts in another colour, then checks its pixels, the rectangle written
// back and the pen and brush colours left behind.
class ClearingTest : public QObject
{
    Q_OBJECT

private slots:
    void whitensTheWholeAreaAndSetsRc();
};

void ClearingTest::whitensTheWholeAreaAndSetsRc()
{
    CanvasImage area(0x123456);
    area.canvas().Pen.Color = clBlue;
    area.canvas().Brush.Color = clRed;
    // No field starts at 0 or 400, so one left unwritten fails below.
    TRect rc{7, 8, 9, 10};
    LoescheZeichnung(area.canvas(), rc);

    const QString faults = ExpectedPicture(clWhite).differences(area);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    // Bottom lies numerically above Top.
    QCOMPARE(rc.Left, 0);
    QCOMPARE(rc.Bottom, 400);
    QCOMPARE(rc.Right, 400);
    QCOMPARE(rc.Top, 0);
    // Pen and brush began blue and red, so a call that left them alone fails here.
    QCOMPARE(area.canvas().Pen.Color, clWhite);
    QCOMPARE(area.canvas().Brush.Color, clWhite);
}

QTEST_MAIN(ClearingTest)
#include "clearing_test.moc"
