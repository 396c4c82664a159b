// SPDX-License-Identifier: GPL-3.0-or-later

// The running window at a device pixel ratio of 2 (the test runs with QT_SCALE_FACTOR=2): the
// drawing area's picture holds two device pixels per unit and is drawn at that resolution, not
// the 1x picture blown up; scaled down it is the 1x picture within half a unit, and a repaint
// erases the marker exactly inside the repainted rectangle in window units.

#include "support/running_window.h"

#include <QImage>
#include <QTest>

#include <memory>

using namespace running;

namespace
{

constexpr int scale = 2;

// The 1x picture of the design polygon's run, from the design's numbers: the outline through
// the corners at MS = 0.375 and the marker at (178, 158), drawn by the canvas at one pixel per
// unit in the run's order.
QImage designRunAt1x()
{
    QImage image(kAreaPixels, kAreaPixels, QImage::Format_RGB32);
    TCanvas canvas(&image, [](const QRect &) {});
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 400, 400, 0});
    canvas.Pen.Color = clBlue;
    for (qsizetype i = 0; i < designCorners.size(); ++i) {
        const QPointF a = designCorners[i];
        const QPointF b = designCorners[(i + 1) % designCorners.size()];
        canvas.Line({int(a.x()), int(a.y())}, {int(b.x()), int(b.y())});
    }
    canvas.Pen.Color = clRed;
    const auto [x, y] = designCentroid;
    const TPoint marker[] = {
        {x - 1, y - 1}, {x + 1, y - 1}, {x + 1, y + 1}, {x - 1, y + 1}, {x - 1, y - 1}};
    canvas.PolyLine(marker);
    canvas.Line({0, y}, {x, y});
    canvas.Line({x, 0}, {x, y});
    return image;
}

QRgb rgb(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

// Whether window pixel (x, y) (Qt's y down) or one of its neighbours has `colour` at 1x.
bool nearColour(const QImage &coarse, int x, int y, QRgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (QRect(0, 0, kAreaPixels, kAreaPixels).contains(x + dx, y + dy) &&
                rgb(coarse, x + dx, y + dy) == colour)
                return true;
    return false;
}

bool blockHas(const QImage &fine, int x, int y, QRgb colour)
{
    for (int d = 0; d < scale * scale; ++d)
        if (rgb(fine, x * scale + d % scale, y * scale + d / scale) == colour)
            return true;
    return false;
}

int redInside(const QImage &fine, const QRect &unitsRect)
{
    int red = 0;
    const QRect device(unitsRect.topLeft() * scale, unitsRect.size() * scale);
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            red += rgb(fine, x, y) == 0xFF0000u ? 1 : 0;
    return red;
}

} // namespace

class HiDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        started_ = std::make_unique<StartedForm1>();
        QVERIFY(showActive(*started_));
        QCOMPARE(Form1->devicePixelRatioF(), qreal(scale));
        // The window keeps its size in window units.
        QCOMPARE(Form1->size(), QSize(711, 515));
    }
    void cleanup() { started_.reset(); }

    void pictureAtDeviceResolution()
    {
        clickBerechnen();
        const QImage fine = area().Image();
        QCOMPARE(fine.size(), QSize(kAreaPixels * scale, kAreaPixels * scale));
        QCOMPARE(fine.devicePixelRatio(), qreal(scale));

        // Not the 1x picture blown up: along the sloped edges the two device rows of a unit
        // differ.
        int differingPairs = 0;
        for (int row = 0; row < fine.height(); row += scale) {
            const bool differ = [&] {
                for (int x = 0; x < fine.width(); ++x)
                    if (fine.pixel(x, row) != fine.pixel(x, row + 1))
                        return true;
                return false;
            }();
            differingPairs += differ ? 1 : 0;
        }
        QVERIFY2(differingPairs > 200, qPrintable(QString::number(differingPairs)));

        // Scaled down, the 1x picture within half a unit: every coloured pixel of the 1x
        // picture has its colour in its block, and every block's colour is at 1x in its pixel or
        // a neighbour.
        const QImage coarse = designRunAt1x();
        QStringList faults;
        for (int y = 0; y < kAreaPixels; ++y)
            for (int x = 0; x < kAreaPixels; ++x) {
                const QRgb c = rgb(coarse, x, y);
                if (c != 0xFFFFFFu && !blockHas(fine, x, y, c))
                    faults << QStringLiteral("(%1, %2) lacks %3").arg(x).arg(y).arg(c, 6, 16);
                for (const QRgb colour : {0x0000FFu, 0xFF0000u})
                    if (blockHas(fine, x, y, colour) && !nearColour(coarse, x, y, colour))
                        faults
                            << QStringLiteral("(%1, %2) has %3").arg(x).arg(y).arg(colour, 6, 16);
            }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 8).join("; ")));
    }

    // A repaint of X 0..99, Y 101..200 in drawing units (Qt's y 200..299): the leader line at
    // Y 158 is erased there, in every device pixel of those units, and stays whole outside.
    void repaintClipsInWindowUnits()
    {
        clickBerechnen();
        QTest::qWait(20);
        const QRect repainted(0, 200, 100, 100);
        const QImage before = area().Image();
        QVERIFY(redInside(before, repainted) > 0);
        Form1->PaintBox1->repaint(repainted);
        const QImage after = area().Image();
        QCOMPARE(redInside(after, repainted), 0);
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (!repainted.contains(x / scale, y / scale) && rgb(before, x, y) == 0xFF0000u)
                    QVERIFY2(rgb(after, x, y) == 0xFF0000u,
                             qPrintable(QString("%1, %2").arg(x).arg(y)));
    }

private:
    std::unique_ptr<StartedForm1> started_;
};

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
