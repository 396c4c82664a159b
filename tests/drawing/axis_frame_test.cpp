// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/axis_frame.h"

#include "support/picture_checks.h"

#include <QtTest>

#include <optional>

using picture::CanvasImage;
using picture::ExpectedPicture;

namespace
{

// A client area large enough for both axes, in a colour neither line has.
constexpr int kClientWidth = 720;
// Leaves room beyond the axis ends at 695 across and 485 up, so neither line is cut at the edge of
// the picture.
constexpr int kClientHeight = 500;
constexpr TColor kClientGround = 0xC0C0C0;

} // namespace

// Lets a table column carry an optional colour, so that "no pen set" can be a test value of its
// own.
Q_DECLARE_METATYPE(std::optional<TColor>)

class AxisFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void drawsBothAxesInThePenColour_data();
    void drawsBothAxesInThePenColour();
    void axisLabelShowsTheLargerMaximum_data();
    void axisLabelShowsTheLargerMaximum();
};

void AxisFrameTest::drawsBothAxesInThePenColour_data()
{
    // An empty value means the canvas keeps the pen it was created with, which the first row
    // expects to be black.
    QTest::addColumn<std::optional<TColor>>("pen");
    QTest::addColumn<TColor>("lines");
    QTest::newRow("the window's initial pen") << std::optional<TColor>{} << clBlack;
    QTest::newRow("a pen set elsewhere") << std::optional<TColor>{clBlue} << clBlue;
}

void AxisFrameTest::drawsBothAxesInThePenColour()
{
    QFETCH(std::optional<TColor>, pen);
    QFETCH(TColor, lines);

    CanvasImage client(kClientGround, kClientWidth, kClientHeight);
    // Setting black here for the empty case would hide a canvas whose initial pen has another
    // colour.
    if (pen)
        client.canvas().Pen.Color = *pen;
    ZeichneAchsen(client.canvas());

    ExpectedPicture expected(kClientGround, kClientWidth, kClientHeight);
    // The axes cross at (288, 75), so each starts a little before the crossing: the horizontal one
    // 8 units to the left, the vertical one 10 units below.
    expected.axisLine(280, 75, 695, 75, lines);
    expected.axisLine(288, 65, 288, 485, lines);
    // Compares the picture as a whole, so stray pixels beside the axes count as faults too, not
    // just missing ones.
    const QString faults = expected.differences(client);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    // Drawing must leave the pen colour as it found it, whether it was set or initial.
    QCOMPARE(client.canvas().Pen.Color, lines);
}

void AxisFrameTest::axisLabelShowsTheLargerMaximum_data()
{
    QTest::addColumn<double>("ymax");
    QTest::addColumn<double>("zmax");
    QTest::addColumn<QString>("caption");
    QTest::newRow("design lists") << 150.0 << 150.0 << QStringLiteral("150");
    // This row and the next swap the same two values, so a label that looked at only one maximum
    // would fail one of them.
    QTest::newRow("y larger") << 300.0 << 10.0 << QStringLiteral("300");
    QTest::newRow("z larger") << 10.0 << 300.0 << QStringLiteral("300");
    QTest::newRow("nothing positive yet") << 0.0 << 0.0 << QStringLiteral("0");
    // A five-digit value must appear in plain digits, without a grouping sign or an exponent.
    QTest::newRow("largest rounded coordinate") << 32767.0 << 2.0 << QStringLiteral("32767");
}

void AxisFrameTest::axisLabelShowsTheLargerMaximum()
{
    QFETCH(double, ymax);
    QFETCH(double, zmax);
    QFETCH(QString, caption);
    QCOMPARE(QString::fromStdString(axisLabelText(ymax, zmax, '.')), caption);
    // The captions are whole numbers, so changing the decimal separator must not alter them.
    QCOMPARE(QString::fromStdString(axisLabelText(ymax, zmax, ',')), caption);
}

QTEST_MAIN(AxisFrameTest)
#include "axis_frame_test.moc"
