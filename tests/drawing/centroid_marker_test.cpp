// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/centroid_marker.h"

#include "drawing/outline.h"

#include "base/strings.h"

#include "support/picture_checks.h"

#include <QtTest>

#include <cmath>
#include <limits>

using picture::CanvasImage;
using picture::ExpectedPicture;

namespace
{

// Not white, so that a marker which cleared or filled anything would show.
constexpr TColor kGround = 0x808080;
// The drawing code runs with this brush set, and the test reads it back afterwards, so a marker
// that switched the brush fails even if the pixels are right.
constexpr TColor kOtherBrush = 0x00FF00;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The marker at (Xc, Yc) as the window shows it: a square three units wide round the centroid's
// pixel and the leader lines from the left and bottom edges of the area, cut to the area.
void paintMarker(ExpectedPicture &picture, qint64 Xc, qint64 Yc)
{
    // The four sides run round the ring, each starting where the one before ended. For a centroid
    // at (200, 200) they join 199 and 201 on both axes.
    picture.axisLine(Xc - 1, Yc - 1, Xc + 1, Yc - 1, clRed);
    picture.axisLine(Xc + 1, Yc - 1, Xc + 1, Yc + 1, clRed);
    picture.axisLine(Xc + 1, Yc + 1, Xc - 1, Yc + 1, clRed);
    picture.axisLine(Xc - 1, Yc + 1, Xc - 1, Yc - 1, clRed);
    // The ends stay in 64 bits and uncut here, so a row can name a pixel far outside the area.
    picture.axisLine(0, Yc, Xc, Yc, clRed);
    picture.axisLine(Xc, 0, Xc, Yc, clRed);
}

} // namespace

// Each _data slot fills the table for the slot of the same name, which then runs once per row on a
// fresh canvas.
class CentroidMarkerTest : public QObject
{
    Q_OBJECT

private slots:
    void marksTheCentroidWhereItLies_data();
    void marksTheCentroidWhereItLies();
    void centroidWithoutPositionDrawsNothing_data();
    void centroidWithoutPositionDrawsNothing();
    void markerLiesOverTheOutline();
};

void CentroidMarkerTest::marksTheCentroidWhereItLies_data()
{
    QTest::addColumn<double>("ys");
    QTest::addColumn<double>("zs");
    QTest::addColumn<double>("MS");
    // Rows must spell these values as qint64, because Qt Test checks the streamed type against the
    // column's and a bare 200 is an int.
    QTest::addColumn<qint64>("Xc");
    QTest::addColumn<qint64>("Yc");

    // 5 / 0.025 = 200 on both axes: a coordinate is divided by MS to get its pixel.
    QTest::newRow("square's centroid") << 5.0 << 5.0 << 0.025 << qint64{200} << qint64{200};
    // ys and zs as the core computes them for the design hexagon.
    QTest::newRow("design hexagon")
        << 200.0 / 3 << 1600.0 / 27 << 0.375 << qint64{178} << qint64{158};
    // 2.5 must become 3, whereas rounding halves to the even neighbour would give 2.
    QTest::newRow("centroid half goes away from zero")
        << 2.5 << 100.0 << 1.0 << qint64{3} << qint64{100};
    QTest::newRow("within half a unit of both axes") << 0.2 << 0.4 << 1.0 << qint64{0} << qint64{0};
    // Both round to 400, so the ring's right and top sides would lie at 401 and are cut off.
    QTest::newRow("within half a unit of the far edges")
        << 400.4 << 399.6 << 1.0 << qint64{400} << qint64{400};
    QTest::newRow("symmetric section") << 0.0 << 5.0 << 0.025 << qint64{0} << qint64{200};
    QTest::newRow("left of the area") << -5.0 << 100.0 << 1.0 << qint64{-5} << qint64{100};
    // The negative counterpart of the half: -2.5 goes to -3, not up to -2.
    QTest::newRow("below the area") << 100.0 << -2.5 << 1.0 << qint64{100} << qint64{-3};
    // The ring's upper side lies at 65536, which would wrap to 0 in 16 bits and appear on the
    // bottom edge.
    QTest::newRow("at 65535, the top of 16 bits")
        << 100.0 << 65535.0 << 1.0 << qint64{100} << qint64{65535};
    // Wrapped to a signed 32-bit value, 3000000000 would be -1294967296, and the horizontal leader
    // would run left instead of across the whole area.
    QTest::newRow("beyond the 32-bit range")
        << 3e9 << 50.0 << 1.0 << qint64{3000000000} << qint64{50};
    QTest::newRow("far off") << 1e12 << 100.0 << 1.0 << qint64{1000000000000} << qint64{100};
}

void CentroidMarkerTest::marksTheCentroidWhereItLies()
{
    QFETCH(double, ys);
    QFETCH(double, zs);
    QFETCH(double, MS);
    QFETCH(qint64, Xc);
    QFETCH(qint64, Yc);

    CanvasImage area(kGround);
    area.canvas().Brush.Color = kOtherBrush;
    ZeichneErgebnis(area.canvas(), ys, zs, MS);

    ExpectedPicture expected(kGround);
    paintMarker(expected, Xc, Yc);
    const QString faults = expected.differences(area);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    QCOMPARE(area.canvas().Pen.Color, clRed);
    QCOMPARE(area.canvas().Brush.Color, kOtherBrush);
}

void CentroidMarkerTest::centroidWithoutPositionDrawsNothing_data()
{
    QTest::addColumn<double>("ys");
    QTest::addColumn<double>("zs");
    QTest::addColumn<double>("MS");

    QTest::newRow("zero area") << kNaN << kNaN << 0.375;
    QTest::newRow("ys not a number") << kNaN << 5.0 << 1.0;
    QTest::newRow("zs infinite") << 5.0 << -kInfinity << 1.0;
    // 5 / 0 is infinite, while the next row's 0 / 0 is not a number; both must be caught after the
    // division, not just in ys and zs.
    QTest::newRow("scale zero") << 5.0 << 5.0 << 0.0;
    QTest::newRow("origin at scale zero") << 0.0 << 0.0 << 0.0;
}

void CentroidMarkerTest::centroidWithoutPositionDrawsNothing()
{
    QFETCH(double, ys);
    QFETCH(double, zs);
    QFETCH(double, MS);

    CanvasImage area(kGround);
    ZeichneErgebnis(area.canvas(), ys, zs, MS);

    const QString faults = ExpectedPicture(kGround).differences(area);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    // The pen turns red even when no line is drawn.
    QCOMPARE(area.canvas().Pen.Color, clRed);
}

void CentroidMarkerTest::markerLiesOverTheOutline()
{
    // The square (0, 0), (10, 0), (10, 10), (0, 10) at MS = 0.025 runs along the area's edges;
    // its centroid (5, 5) lands on (200, 200) and the leader lines start on the outline.
    CanvasImage area(clWhite);
    const TStringList y{"0", "10", "10", "0"};
    const TStringList z{"0", "0", "10", "10"};
    CornerColumns corners(y, z, '.');
    // The 3 is the index of the last corner, not the number of corners. The outline has to come
    // first, since the marker must cover it where they meet.
    ZeichneUmriss(area.canvas(), corners, 3, 0.025);
    ZeichneErgebnis(area.canvas(), 5, 5, 0.025);

    ExpectedPicture expected(clWhite);
    expected.axisLine(0, 0, 400, 0, clBlue);
    expected.axisLine(400, 0, 400, 400, clBlue);
    expected.axisLine(400, 400, 0, 400, clBlue);
    expected.axisLine(0, 400, 0, 0, clBlue);
    // Painted after the blue edges, so the leaders' starting pixels (0, 200) and (200, 0) are
    // expected in red.
    paintMarker(expected, 200, 200);
    const QString faults = expected.differences(area);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

QTEST_MAIN(CentroidMarkerTest)
#include "centroid_marker_test.moc"
