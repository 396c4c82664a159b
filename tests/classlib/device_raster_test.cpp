// SPDX-License-Identifier: GPL-3.0-or-later

// Lines and boxes at several device pixels per window unit: at a scale of 1 exactly the canvas's
// own pictures; at 2 the same lines between the same end pixels, one unit (two device pixels)
// wide and drawn at device resolution, so that a sloped line is no staircase of 2 by 2 blocks,
// and scaled down the 1x picture within half a unit; clip rectangles and boxes in window units.

#include "classlib/canvas.h"
#include "classlib/device_raster.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <vector>

namespace
{

constexpr int units = 41; // window units of the test pictures

QImage ground(int scale)
{
    QImage image(units * scale, units * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage canvasPicture(const std::vector<TPoint> &points, std::optional<TRect> clip = {})
{
    QImage image = ground(1);
    TCanvas canvas(&image, [](const QRect &) {});
    canvas.Pen.Color = clBlue;
    canvas.SetClipRect(clip);
    canvas.PolyLine(points);
    return image;
}

QImage rasterPicture(int scale, const std::vector<TPoint> &points, std::optional<TRect> clip = {},
                     QRect *changed = nullptr)
{
    QImage image = ground(scale);
    DeviceRaster raster(image, scale, clip);
    const QRect touched = raster.Lines(points, clBlue);
    if (changed)
        *changed = touched;
    return image;
}

bool drawn(const QImage &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           (image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
}

// Whether any device pixel of window pixel (x, y)'s block is drawn.
bool blockDrawn(const QImage &fine, int scale, int x, int y)
{
    for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
            if (drawn(fine, x * scale + dx, y * scale + dy))
                return true;
    return false;
}

bool nearDrawn(const QImage &image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (drawn(image, x + dx, y + dy))
                return true;
    return false;
}

using Points = std::vector<TPoint>;

} // namespace

Q_DECLARE_METATYPE(Points)

class DeviceRasterTest : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<Points>("points");
        QTest::newRow("shallow") << Points{{2, 3}, {37, 17}};
        QTest::newRow("steep, backwards") << Points{{30, 38}, {21, 1}};
        QTest::newRow("diagonal") << Points{{0, 0}, {40, 40}};
        QTest::newRow("halves") << Points{{0, 0}, {40, 1}};
        QTest::newRow("polyline") << Points{{1, 1}, {39, 5}, {20, 39}, {1, 1}};
        QTest::newRow("far ends") << Points{{-100000, -3}, {2000000000, 40}};
        QTest::newRow("wrapped corner") << Points{{5, 5}, {65535, 20}};
        QTest::newRow("point") << Points{{7, 9}, {7, 9}};
        QTest::newRow("nearly diagonal, steep") << Points{{0, 13}, {13, 27}};
    }

    void atScaleOneTheCanvasLine()
    {
        QFETCH(Points, points);
        QCOMPARE(rasterPicture(1, points), canvasPicture(points));
        const TRect clip{3, 30, 25, 4};
        QCOMPARE(rasterPicture(1, points, clip), canvasPicture(points, clip));
    }
    void atScaleOneTheCanvasLine_data() { lines_data(); }

    // Two device pixels across the major axis at every device step inside the line's blocks,
    // each within a unit's half width of the exact line between the blocks' centres.
    void atScaleTwoOneUnitWideAtDeviceResolution()
    {
        QFETCH(Points, points);
        const int s = 2;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const QImage fine = rasterPicture(s, {points[i - 1], points[i]});
            // The blocks' centres in device pixels; the far ends need more than 32 bits.
            auto centre = [&](std::int32_t unit) { return double(unit) * s + s / 2.0; };
            const double ax = centre(points[i - 1].X), ay = centre(points[i - 1].Y);
            const double bx = centre(points[i].X), by = centre(points[i].Y);
            const bool xMajor = std::fabs(bx - ax) >= std::fabs(by - ay);
            const double from = std::max(std::min(xMajor ? ax : ay, xMajor ? bx : by) - 1, 0.0);
            const double to =
                std::min(std::max(xMajor ? ax : ay, xMajor ? bx : by) + 1, double(units * s));
            for (double major = from; major < to; ++major) {
                const double centre = major + 0.5;
                const double lo = xMajor ? std::min(ax, bx) : std::min(ay, by);
                const double hi = xMajor ? std::max(ax, bx) : std::max(ay, by);
                const double t = lo == hi ? 0
                                          : (std::clamp(centre, lo, hi) - (xMajor ? ax : ay)) /
                                                ((xMajor ? bx : by) - (xMajor ? ax : ay));
                const double minor =
                    (xMajor ? ay : ax) + t * ((xMajor ? by : bx) - (xMajor ? ay : ax));
                int count = 0;
                for (int m = 0; m < units * s; ++m) {
                    const int x = xMajor ? int(major) : m;
                    const int y = xMajor ? m : int(major);
                    // Device rows counted from the bottom, as the canvas counts.
                    if (!drawn(fine, x, units * s - 1 - y))
                        continue;
                    ++count;
                    QVERIFY2(std::fabs(m + 0.5 - minor) <= s / 2.0 + 1e-9,
                             qPrintable(QString("(%1, %2) off the line").arg(x).arg(y)));
                }
                if (minor > 0 && minor < units * s)
                    QVERIFY2(count >= s, qPrintable(QString("%1 at %2").arg(count).arg(major)));
            }
        }
    }
    void atScaleTwoOneUnitWideAtDeviceResolution_data() { lines_data(); }

    // Scaled down, the same picture within half a unit; along a sloped line the device rows of
    // a window pixel differ, where the 1x picture blown up would repeat them.
    void atScaleTwoTheSamePictureNotBlownUp()
    {
        QFETCH(Points, points);
        const QImage coarse = canvasPicture(points);
        const QImage fine = rasterPicture(2, points);
        for (int y = 0; y < units; ++y)
            for (int x = 0; x < units; ++x) {
                if (drawn(coarse, x, y))
                    QVERIFY2(blockDrawn(fine, 2, x, y),
                             qPrintable(QString("%1, %2").arg(x).arg(y)));
                if (blockDrawn(fine, 2, x, y))
                    QVERIFY2(nearDrawn(coarse, x, y), qPrintable(QString("%1, %2").arg(x).arg(y)));
            }
        // A sloped line whose ends both lie in the picture has steps to show.
        const TPoint a = points.front(), b = points[1];
        auto inside = [](TPoint p) { return p.X >= 0 && p.Y >= 0 && p.X < units && p.Y < units; };
        if (!inside(a) || !inside(b) || a.X == b.X || a.Y == b.Y ||
            std::abs(b.X - a.X) == std::abs(b.Y - a.Y))
            return;
        int differingPairs = 0;
        for (int row = 0; row + 1 < fine.height(); row += 2)
            for (int x = 0; x < fine.width(); ++x)
                if (fine.pixel(x, row) != fine.pixel(x, row + 1) ||
                    (x % 2 == 0 && fine.pixel(x, row) != fine.pixel(x + 1, row))) {
                    ++differingPairs;
                    break;
                }
        QVERIFY2(differingPairs > 0, "a staircase of 2 by 2 blocks");
    }
    void atScaleTwoTheSamePictureNotBlownUp_data() { lines_data(); }

    // Clipped, a line keeps exactly its pixels inside the clip: a repaint's part joins the rest.
    void clippedLineIsPartOfTheWhole()
    {
        QFETCH(Points, points);
        const int s = 2;
        const QImage whole = rasterPicture(s, points);
        for (const TRect clip : {TRect{0, 20, 15, 5}, TRect{3, 40, 40, 21}, TRect{7, 13, 8, 12}}) {
            const QImage clipped = rasterPicture(s, points, clip);
            for (int y = 0; y < units * s; ++y)
                for (int x = 0; x < units * s; ++x) {
                    const int ux = x / s, uy = units - 1 - y / s;
                    const bool inside = ux >= clip.Left && ux <= clip.Right &&
                                        uy >= std::min(clip.Bottom, clip.Top) &&
                                        uy <= std::max(clip.Bottom, clip.Top);
                    if (inside && clipped.pixel(x, y) != whole.pixel(x, y))
                        QFAIL(qPrintable(QString("(%1, %2) inside the clip (%3, %4, %5, %6)")
                                             .arg(x)
                                             .arg(y)
                                             .arg(clip.Left)
                                             .arg(clip.Bottom)
                                             .arg(clip.Right)
                                             .arg(clip.Top)));
                }
        }
    }
    void clippedLineIsPartOfTheWhole_data() { lines_data(); }

    // Lines along an axis and boxes cover exactly the blocks of their window pixels; a clip
    // rectangle lets through exactly the blocks of its window pixels.
    void axesBoxesAndClipsInWindowUnits()
    {
        const int s = 2;
        const QImage coarseLines = canvasPicture({{3, 5}, {30, 5}, {30, 35}});
        const QImage fineLines = rasterPicture(s, {{3, 5}, {30, 5}, {30, 35}});
        QCOMPARE(fineLines, coarseLines.scaled(units * s, units * s));

        QImage coarseBox = ground(1);
        TCanvas canvas(&coarseBox, [](const QRect &) {});
        canvas.Brush.Color = clRed;
        canvas.FillRect({30, 4, 6, 20});
        QImage fineBox = ground(s);
        QRect changed;
        changed = DeviceRaster(fineBox, s, TRect{0, 40, 40, 0}).Box({30, 4, 6, 20}, clRed);
        QCOMPARE(fineBox, coarseBox.scaled(units * s, units * s));
        QCOMPARE(changed, QRect(QPoint(6, units - 1 - 20), QPoint(30, units - 1 - 4)));

        const Points sloped{{0, 0}, {40, 23}};
        const TRect clip{10, 30, 25, 5};
        const QImage whole = rasterPicture(s, sloped);
        const QImage clipped = rasterPicture(s, sloped, clip, &changed);
        for (int y = 0; y < units * s; ++y)
            for (int x = 0; x < units * s; ++x) {
                const int ux = x / s, uy = units - 1 - y / s;
                const bool inside = ux >= 10 && ux <= 25 && uy >= 5 && uy <= 30;
                QCOMPARE(clipped.pixel(x, y), inside ? whole.pixel(x, y) : qRgb(255, 255, 255));
            }
        QVERIFY(QRect(QPoint(10, units - 1 - 30), QPoint(25, units - 1 - 5)).contains(changed));
    }
};

QTEST_MAIN(DeviceRasterTest)
#include "device_raster_test.moc"
