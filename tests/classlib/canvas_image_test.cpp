// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/canvas.h"

#include <QtTest>

#include <optional>
#include <vector>

// The canvas keeps what it knows of its image from one drawing to the next; whatever happens to
// the image in between, the next drawing must be the one a canvas new to the image makes. (Qt
// keeps the image's cacheKey through setDevicePixelRatio and reinterpretAsFormat.) Each
// row changes the image (or the clip) after a first line and then draws once more; the expected
// picture and change report are those of a fresh canvas on a copy of the changed image.

namespace
{

enum class Change {
    Copied,          // a copy shares the pixels: it must keep them as they were
    Replaced,        // another image of the same size, at another address
    ReplacedLarger,  // rows further apart, and more of them
    ReplacedSmaller, // fewer rows: writing by the old layout would run past the end
    ConvertedInPlace,
    ReinterpretedInPlace, // the same bytes, read in another order
    RatioInPlace,         // two device pixels per unit from now on
    ClipSet,
};

enum class Drawing { Line, PolyLine, Fill };

constexpr int Width = 24;
constexpr int Height = 18;
const TPoint kFirstFrom{0, 0};
const TPoint kFirstTo{11, 8};
const TRect kClip{2, 1, 9, 6}; // Left, Bottom, Right, Top

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void draw(TCanvas &canvas, Drawing drawing)
{
    switch (drawing) {
    case Drawing::Line:
        canvas.Line({0, 8}, {11, 0});
        break;
    case Drawing::PolyLine: {
        const TPoint corners[] = {{0, 8}, {11, 0}, {11, 8}, {3, 2}};
        canvas.PolyLine(corners);
        break;
    }
    case Drawing::Fill:
        canvas.FillRect({1, 2, 10, 5});
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Drawing)

class CanvasImageTest : public QObject
{
    Q_OBJECT

private slots:
    void nextDrawingFollowsTheImage_data();
    void nextDrawingFollowsTheImage();
};

void CanvasImageTest::nextDrawingFollowsTheImage_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Drawing>("drawing");

    const std::pair<const char *, Change> changes[] = {
        {"copied", Change::Copied},
        {"replaced", Change::Replaced},
        {"replaced by a larger one", Change::ReplacedLarger},
        {"replaced by a smaller one", Change::ReplacedSmaller},
        {"converted to RGB888", Change::ConvertedInPlace},
        {"reinterpreted as RGBX8888", Change::ReinterpretedInPlace},
        {"device pixel ratio 2", Change::RatioInPlace},
        {"clip set", Change::ClipSet}};
    const std::pair<const char *, Drawing> drawings[] = {
        {"line", Drawing::Line}, {"polyline", Drawing::PolyLine}, {"fill", Drawing::Fill}};
    for (const auto &[changeName, change] : changes)
        for (const auto &[drawingName, drawing] : drawings)
            QTest::addRow("%s, then a %s", changeName, drawingName) << change << drawing;
}

void CanvasImageTest::nextDrawingFollowsTheImage()
{
    QFETCH(Change, change);
    QFETCH(Drawing, drawing);

    QImage image = whiteImage(Width, Height);
    std::vector<QRect> reported;
    TCanvas canvas(&image, [&](const QRect &rect) { reported.push_back(rect); });
    canvas.Pen.Color = clBlue;
    canvas.Brush.Color = clRed;
    canvas.Line(kFirstFrom, kFirstTo);

    std::optional<QImage> copy;
    std::optional<TRect> clip;
    switch (change) {
    case Change::Copied:
        copy = image;
        break;
    case Change::Replaced: {
        const QImage before = image.copy();
        image = before.copy();
        break;
    }
    case Change::ReplacedLarger:
        image = whiteImage(2 * Width + 3, 2 * Height);
        break;
    case Change::ReplacedSmaller:
        image = whiteImage(7, 4);
        break;
    case Change::ConvertedInPlace:
        image.convertTo(QImage::Format_RGB888);
        break;
    case Change::ReinterpretedInPlace:
        image.reinterpretAsFormat(QImage::Format_RGBX8888);
        break;
    case Change::RatioInPlace:
        image.setDevicePixelRatio(2);
        break;
    case Change::ClipSet:
        clip = kClip;
        canvas.SetClipRect(clip);
        break;
    }
    const QImage unchanged = copy ? copy->copy() : QImage();

    QImage expected = image.copy();
    expected.setDevicePixelRatio(image.devicePixelRatio());
    std::vector<QRect> expectedReports;
    TCanvas fresh(&expected, [&](const QRect &rect) { expectedReports.push_back(rect); });
    fresh.Pen.Color = clBlue;
    fresh.Brush.Color = clRed;
    fresh.SetClipRect(clip);

    reported.clear();
    draw(canvas, drawing);
    draw(fresh, drawing);

    QCOMPARE(image, expected);
    QCOMPARE(reported, expectedReports);
    if (copy)
        QCOMPARE(*copy, unchanged);
}

QTEST_MAIN(CanvasImageTest)
#include "canvas_image_test.moc"
