// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/canvas.h"
#include "classlib/image_canvas.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

#include <cstdint>
#include <limits>
#include <vector>

// Pictures are compared pixel by pixel. Small pictures are written as rows of characters, top
// row first: '.' ground (white), '#' pen or brush (blue).

namespace
{

// Draws on images in memory and checks both the pixels and the reported change rectangle. Expected
// results come from pictures written as text, from the line equation worked out anew in onLine, or
// from a second drawing that serves as reference. Canvas coordinates start at the lower left while
// image rows count from the top, so picture and drawnBox work in image rows and
// checkAgainstEquation in canvas coordinates. Most tests end by comparing Changed with drawnBox,
// which demands the tightest rectangle around the drawn pixels.
constexpr std::int32_t Far = std::numeric_limits<std::int32_t>::max();
// One further from zero than -Far, so negating it in 32 bits would overflow.
constexpr std::int32_t Least = std::numeric_limits<std::int32_t>::min();

QStringList picture(const TImageCanvas &surface)
{
    QStringList rows;
    const QImage &image = surface.Image();
    for (int row = 0; row < image.height(); ++row) {
        QString text;
        for (int column = 0; column < image.width(); ++column) {
            // Drops the alpha byte, so only the colour is compared.
            const QRgb pixel = image.pixel(column, row) & 0xFFFFFFu;
            // Any third colour becomes '?', which occurs in no expected picture and so fails the
            // comparison.
            text += pixel == 0xFFFFFFu ? '.' : pixel == 0x0000FFu ? '#' : '?';
        }
        rows << text;
    }
    return rows;
}

// The bounding box, in image rows and columns, of the pixels that differ from white.
QRect drawnBox(const QImage &image)
{
    // Starts as a null rectangle, and uniting with null yields the other operand. If nothing was
    // drawn the result stays null, and Changed must then be null too.
    QRect box;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if ((image.pixel(column, row) & 0xFFFFFFu) != 0xFFFFFFu)
                box |= QRect(column, row, 1, 1);
    return box;
}

using Int128 = __int128;

Int128 absolute(Int128 v)
{
    return v < 0 ? -v : v;
}

// Whether pixel (x, y) belongs to the line from a to b, straight from the line's equation:
// along the longer extent (x when both are equal) every position between the end points has
// exactly one pixel, the one nearest to the exact line, a half going upwards. With t the
// exact minor offset at major offset m, the pixel at minor offset n is lit when
// n - 1/2 <= t < n + 1/2, that is -L <= 2*m*dMinor - 2*n*L < L with L = |dMajor|.
bool onLine(TPoint a, TPoint b, std::int64_t x, std::int64_t y)
{
    // Widened before subtracting: two 32-bit coordinates can differ by 2^32 - 1, and 2 * m *
    // dMinor can then come near 2^65, which does not fit 64 bits.
    const Int128 dx = Int128{b.X} - a.X;
    const Int128 dy = Int128{b.Y} - a.Y;
    // Equal extents count as x-major, as the rule above says.
    const bool xMajor = absolute(dx) >= absolute(dy);
    const Int128 dMajor = xMajor ? dx : dy;
    const Int128 dMinor = xMajor ? dy : dx;
    const Int128 major = xMajor ? Int128{x} - a.X : Int128{y} - a.Y;
    const Int128 minor = xMajor ? Int128{y} - a.Y : Int128{x} - a.X;
    const Int128 length = absolute(dMajor);
    // Only the major axis is mirrored for a line drawn backwards. The minor offset keeps its sign,
    // so a half goes upwards in both drawing directions.
    const Int128 m = dMajor < 0 ? -major : major; // steps from a
    if (m < 0 || m > length)
        return false;
    // Both ends are the same point, and the range check has already forced the major offset to 0.
    // Without this case the test below would ask for 0 < 0 and leave the single pixel unlit.
    if (length == 0)
        return minor == 0;
    const Int128 twice = 2 * m * dMinor - 2 * minor * length;
    // Example: from (0, 0) to (4, 2) at m = 1 the exact height is 0.5 and twice is 4 - 8 * n. For
    // n = 0 that is 4, which is not below 4; for n = 1 it is -4, which is allowed, so the pixel at
    // height 1 is lit.
    return -length <= twice && twice < length;
}

// Compares every pixel of the image, so it finds stray pixels as well as missing ones.
void checkAgainstEquation(const TImageCanvas &surface, TPoint a, TPoint b)
{
    const QImage &image = surface.Image();
    int mismatches = 0;
    QString first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool lit = surface.Canvas().Pixel(x, y) == clBlue;
            // The counter goes up only for a pixel that differs, because && stops before it
            // otherwise; the text is kept for the first one alone.
            if (lit != onLine(a, b, x, y) && mismatches++ == 0)
                first = QStringLiteral("(%1, %2) lit=%3").arg(x).arg(y).arg(lit);
        }
    // A failure here returns from this helper only. A caller that loops has to ask
    // QTest::currentTestFailed to stop.
    QVERIFY2(
        mismatches == 0,
        qPrintable(
            QStringLiteral("%1 pixels differ from the line, first %2").arg(mismatches).arg(first)));
}

} // namespace

class CanvasTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot ending in _data first to fill the table, then the slot of the same
    // name once for each row.
    void lines_data();
    void lines();
    void linesInsideInEveryDirection();
    void polyLineReportsOneChange();
    void colours_data();
    void colours();
    void fill_data();
    void fill();
    void farLines_data();
    void farLines();
    void clippedLineKeepsItsPixels_data();
    void clippedLineKeepsItsPixels();
    void clipRect_data();
    void clipRect();
    void systemColours_data();
    void systemColours();
};

void CanvasTest::lines_data()
{
    QTest::addColumn<TPoint>("from");
    QTest::addColumn<TPoint>("to");
    QTest::addColumn<QStringList>("expected"); // 8 by 5 pixels, (0, 0) at the lower left

    QTest::newRow("horizontal, both ends")
        << TPoint{1, 2} << TPoint{6, 2}
        << QStringList{"........", "........", ".######.", "........", "........"};
    // The same picture as the row above: swapping the ends must not change the pixels.
    QTest::newRow("horizontal, right to left")
        << TPoint{6, 2} << TPoint{1, 2}
        << QStringList{"........", "........", ".######.", "........", "........"};
    QTest::newRow("vertical") << TPoint{3, 0} << TPoint{3, 4}
                              << QStringList{"...#....", "...#....", "...#....", "...#....",
                                             "...#...."};
    // Stops at height 1, so the lowest row of the picture, height 0, stays empty.
    QTest::newRow("vertical, top down")
        << TPoint{3, 4} << TPoint{3, 1}
        << QStringList{"...#....", "...#....", "...#....", "...#....", "........"};
    QTest::newRow("diagonal") << TPoint{0, 0} << TPoint{4, 4}
                              << QStringList{"....#...", "...#....", "..#.....", ".#......",
                                             "#......."};
    QTest::newRow("anti-diagonal")
        << TPoint{7, 0} << TPoint{3, 4}
        << QStringList{"...#....", "....#...", ".....#..", "......#.", ".......#"};
    // Slope 3/7: exact heights 0, .43, .86, 1.29, 1.71, 2.14, 2.57, 3.
    QTest::newRow("shallow") << TPoint{0, 0} << TPoint{7, 3}
                             << QStringList{"........", "......##", "....##..", "..##....",
                                            "##......"};
    // Slope 1/2: heights 0, .5, 1, 1.5, 2; the halves go up.
    QTest::newRow("shallow, halves up")
        << TPoint{0, 0} << TPoint{4, 2}
        << QStringList{"........", "........", "...##...", ".##.....", "#......."};
    // Steep, 2 right over 4 up: exact columns 1, 1.5, 2, 2.5, 3.
    QTest::newRow("steep") << TPoint{1, 0} << TPoint{3, 4}
                           << QStringList{"...#....", "...#....", "..#.....", "..#.....",
                                          ".#......"};
    // A line without length still draws its one pixel.
    QTest::newRow("one point") << TPoint{5, 1} << TPoint{5, 1}
                               << QStringList{"........", "........", "........", ".....#..",
                                              "........"};
    // Height 4 is the top of a 5 pixel high image, so this lands in the first row of the picture.
    QTest::newRow("corners of the image")
        << TPoint{0, 4} << TPoint{7, 4}
        << QStringList{"########", "........", "........", "........", "........"};
}

void CanvasTest::lines()
{
    QFETCH(TPoint, from);
    QFETCH(TPoint, to);
    QFETCH(QStringList, expected);

    TImageCanvas surface(8, 5);
    surface.Canvas().Pen.Color = clBlue;
    surface.Canvas().Line(from, to);

    QCOMPARE(picture(surface), expected);
    // Also fails if the reported rectangle is merely larger than needed.
    QCOMPARE(surface.Changed(), drawnBox(surface.Image()));
}

// From the middle of a small picture to every point within 7 pixels: every octant, every slope
// with a half on the way (2/4, -3/6 ...), the ends and the single point.
void CanvasTest::linesInsideInEveryDirection()
{
    // The end points reach from 8 to 22 in a 31 by 31 image, so nothing is clipped and only the
    // choice of pixels is tested.
    const TPoint middle{15, 15};
    for (int dy = -7; dy <= 7; ++dy)
        for (int dx = -7; dx <= 7; ++dx)
            for (const bool outwards : {true, false}) {
                // A new surface for each line, since pixels from an earlier one would count as
                // mismatches.
                TImageCanvas surface(31, 31);
                surface.Canvas().Pen.Color = clBlue;
                const TPoint end{middle.X + dx, middle.Y + dy};
                const TPoint from = outwards ? middle : end;
                const TPoint to = outwards ? end : middle;
                surface.Canvas().Line(from, to);
                checkAgainstEquation(surface, from, to);
                // The helper cannot leave this function, so the loop stops here and adds the end
                // points, which the helper's message lacks.
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(QStringLiteral("from (%1, %2) to (%3, %4)")
                                         .arg(from.X)
                                         .arg(from.Y)
                                         .arg(to.X)
                                         .arg(to.Y)));
                QCOMPARE(surface.Changed(), drawnBox(surface.Image()));
            }
}

void CanvasTest::polyLineReportsOneChange()
{
    QImage image(8, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<QRect> changes;
    // Built directly on a QImage with a callback, because the number of reports matters here and
    // Changed gives only a rectangle.
    TCanvas canvas(&image, [&](const QRect &rect) { changes.push_back(rect); });
    canvas.Pen.Color = clBlue;
    // The last corner repeats the first, so the three segments form a closed triangle.
    const TPoint corners[] = {{0, 0}, {4, 0}, {4, 3}, {0, 0}};

    canvas.PolyLine(corners);

    TImageCanvas reference(8, 5);
    reference.Canvas().Pen.Color = clBlue;
    // The reference draws the segments one by one; shared corners are painted twice in the same
    // colour, which does no harm.
    for (std::size_t i = 1; i < std::size(corners); ++i)
        reference.Canvas().Line(corners[i - 1], corners[i]);
    QCOMPARE(image, reference.Image());
    QCOMPARE(changes.size(), std::size_t{1});
    // The single report must cover all three segments, in image rows and not in canvas heights.
    QCOMPARE(changes.front(), drawnBox(image));
}

void CanvasTest::colours_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QImage::Format>("format");

    // The mixed colour has three different bytes, so exchanged red and blue would show; black and
    // white could not reveal that.
    const std::pair<const char *, TColor> colours[] = {{"black", clBlack},
                                                       {"white", clWhite},
                                                       {"blue", clBlue},
                                                       {"red", clRed},
                                                       {"mixed", 0x123456}};
    const std::pair<const char *, QImage::Format> formats[] = {
        {"RGB32", QImage::Format_RGB32},
        {"transparent ARGB32", QImage::Format_ARGB32},
        {"transparent premultiplied", QImage::Format_ARGB32_Premultiplied},
        {"RGB888 (slow path)", QImage::Format_RGB888}};
    // Every colour on every format, 5 by 4, makes 20 rows.
    for (const auto &[colourName, colour] : colours)
        for (const auto &[formatName, format] : formats)
            QTest::addRow("%s on %s", colourName, formatName) << colour << format;
}

// The image holds exactly the colour's 0xRRGGBB, opaque even over a transparent overlay.
void CanvasTest::colours()
{
    QFETCH(TColor, color);
    QFETCH(QImage::Format, format);

    QImage image(6, 4, format);
    // The formats with alpha start fully transparent; RGB32 and RGB888 have none to store and
    // always read as opaque.
    image.fill(Qt::transparent);
    // No change callback is given, so drawing has to work without one.
    TCanvas canvas(&image, {});
    canvas.Pen.Color = color;
    canvas.Brush.Color = color;
    canvas.Line({0, 3}, {5, 3});
    canvas.FillRect({1, 0, 2, 1});

    // Both ends of the line and two opposite corners of the filled rectangle.
    for (const TPoint p : {TPoint{0, 3}, TPoint{5, 3}, TPoint{1, 0}, TPoint{2, 1}}) {
        // The image is 4 high, so canvas height y is image row 3 - y; the line at height 3 is in
        // row 0.
        const QRgb pixel = image.pixel(p.X, 3 - p.Y);
        QCOMPARE(qAlpha(pixel), 255);
        QCOMPARE(static_cast<TColor>(pixel & 0xFFFFFFu), color);
        QCOMPARE(canvas.Pixel(p.X, p.Y), color);
    }
    // Image row 2 is canvas height 1, and column 4 lies to the right of the rectangle, so neither
    // call may have touched this pixel.
    QCOMPARE(qAlpha(image.pixel(4, 2)), image.hasAlphaChannel() ? 0 : 255); // untouched
}

void CanvasTest::fill_data()
{
    QTest::addColumn<TRect>("rect"); // Left, Bottom, Right, Top
    QTest::addColumn<QStringList>("expected");

    // Both corners belong to the rectangle: 1 to 4 gives four columns and 1 to 3 gives three rows.
    const QStringList box{"........", ".####...", ".####...", ".####...", "........"};
    QTest::newRow("left bottom, right top") << TRect{1, 1, 4, 3} << box;
    QTest::newRow("right and left swapped") << TRect{4, 1, 1, 3} << box;
    QTest::newRow("bottom above top") << TRect{1, 3, 4, 1} << box;
    QTest::newRow("both swapped") << TRect{4, 3, 1, 1} << box;
    QTest::newRow("one pixel") << TRect{6, 0, 6, 0}
                               << QStringList{"........", "........", "........", "........",
                                              "......#."};
    // Cut off on the left, right and top; heights 2 to 4 remain, which are the upper three rows.
    QTest::newRow("over the edges")
        << TRect{-3, 2, 20, 9}
        << QStringList{"########", "########", "########", "........", "........"};
    // Left and right are swapped and the extent is 2^32 pixels, so a width computed in 32 bits
    // would overflow.
    QTest::newRow("far outside on every side")
        << TRect{Far, Least, Least, Far}
        << QStringList{"########", "########", "########", "########", "########"};
    // Column 8 is the first one past an 8 wide image. Nothing is drawn, and the change rectangle
    // must stay null.
    QTest::newRow("beside the image")
        << TRect{8, 0, 12, 4}
        << QStringList{"........", "........", "........", "........", "........"};
}

void CanvasTest::fill()
{
    QFETCH(TRect, rect);
    QFETCH(QStringList, expected);

    TImageCanvas surface(8, 5);
    surface.Canvas().Pen.Color = clRed; // a fill takes the brush colour only
    surface.Canvas().Brush.Color = clBlue;
    surface.Canvas().FillRect(rect);

    QCOMPARE(picture(surface), expected);
    QCOMPARE(surface.Changed(), drawnBox(surface.Image()));
}

void CanvasTest::farLines_data()
{
    QTest::addColumn<TPoint>("from");
    QTest::addColumn<TPoint>("to");

    QTest::newRow("horizontal across") << TPoint{-Far, 200} << TPoint{Far, 200};
    QTest::newRow("vertical across") << TPoint{100, Far} << TPoint{100, -Far};
    QTest::newRow("diagonal across") << TPoint{-Far, -Far} << TPoint{Far, Far};
    // At both ends x + y is 400, so inside the image the line runs from corner (0, 400) to corner
    // (400, 0).
    QTest::newRow("anti-diagonal across") << TPoint{Far, -Far + 400} << TPoint{-Far + 400, Far};
    QTest::newRow("shallow into the top right corner") << TPoint{-Far, 0} << TPoint{400, 400};
    // The exact middle of this line is (1, 0). Over the image's height x moves by only a tiny
    // fraction of a pixel, so the visible part is all in column 1.
    QTest::newRow("steep from below") << TPoint{-5, -Far} << TPoint{7, Far};
    QTest::newRow("steep, one end inside") << TPoint{200, 200} << TPoint{Far, Least};
    QTest::newRow("shallow, one end inside") << TPoint{17, 300} << TPoint{Least, -1000000};
    // The x extent is 2^32 - 1, the largest that two 32-bit coordinates can have.
    QTest::newRow("widest extent") << TPoint{Least, Least} << TPoint{Far, 390};
    QTest::newRow("odd slope") << TPoint{-1234567891, 987654321} << TPoint{2000000011, -7654321};
    // Heights stay between 500 and 600, above the image, so neither a pixel nor a change may be
    // reported.
    QTest::newRow("passes beside the image") << TPoint{-Far, 500} << TPoint{Far, 600};
    QTest::newRow("ends just outside") << TPoint{401, 0} << TPoint{Far, 0};
}

// A line with far ends has inside the image exactly the pixels of the whole line.
void CanvasTest::farLines()
{
    QFETCH(TPoint, from);
    QFETCH(TPoint, to);

    TImageCanvas surface;
    surface.Canvas().Pen.Color = clBlue;
    surface.Canvas().Line(from, to);

    // The equation uses the original far ends, so a line whose slope shifted when it was cut at
    // the border fails here.
    checkAgainstEquation(surface, from, to);
    QCOMPARE(surface.Changed(), drawnBox(surface.Image()));
}

void CanvasTest::clippedLineKeepsItsPixels_data()
{
    QTest::addColumn<TPoint>("from");
    QTest::addColumn<TPoint>("to");

    // Slope 1/2 puts a half on every odd step, which makes any rounding error after clipping
    // visible. The line enters at (0, 200) and leaves at (400, 400).
    QTest::newRow("shallow, enters left") << TPoint{-1000, -300} << TPoint{1400, 900};
    QTest::newRow("shallow, enters right") << TPoint{1400, 900} << TPoint{-1000, -300};
    QTest::newRow("steep, enters bottom") << TPoint{-37, -999} << TPoint{350, 1500};
    QTest::newRow("steep, enters top") << TPoint{350, 1500} << TPoint{-37, -999};
    // At x = 0, 600 steps from the start, the exact height is 1000 - 600 * 1599 / 1600 = 400.375,
    // so the line enters in the corner pixel (0, 400).
    QTest::newRow("grazes a corner") << TPoint{-600, 1000} << TPoint{1000, -599};
}

// The same line drawn on an image large enough for all of it, shifted so that the small
// image is a window into the large one: clipping must not move a single pixel.
void CanvasTest::clippedLineKeepsItsPixels()
{
    QFETCH(TPoint, from);
    QFETCH(TPoint, to);
    // Moves the lowest coordinate, -1000, to 100 and the highest, y = 1500, to 2600. All rows then
    // fit into the 2600 by 2700 image without clipping.
    const TPoint shift{1100, 1100};

    TImageCanvas small;
    small.Canvas().Pen.Color = clBlue;
    small.Canvas().Line(from, to);
    TImageCanvas whole(2600, 2700);
    whole.Canvas().Pen.Color = clBlue;
    whole.Canvas().Line({from.X + shift.X, from.Y + shift.Y}, {to.X + shift.X, to.Y + shift.Y});

    for (int y = 0; y < small.Image().height(); ++y)
        for (int x = 0; x < small.Image().width(); ++x)
            if (small.Canvas().Pixel(x, y) != whole.Canvas().Pixel(x + shift.X, y + shift.Y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
    // Comparing two drawings would miss an error they share; the equation does not depend on
    // either.
    checkAgainstEquation(small, from, to);
}

void CanvasTest::clipRect_data()
{
    QTest::addColumn<TRect>("clip");

    QTest::newRow("middle") << TRect{100, 120, 250, 300};
    // The same area as the row above, so corners in any order must be accepted, as for FillRect.
    QTest::newRow("corners swapped") << TRect{250, 300, 100, 120};
    // Bottom equals Top, and both edges are inclusive, so one row stays open for drawing.
    QTest::newRow("one row") << TRect{0, 200, 400, 200};
    QTest::newRow("one pixel") << TRect{200, 200, 200, 200};
    // Reaches past the left and top edges; only x up to 90 and heights from 350 remain inside the
    // image.
    QTest::newRow("over the edges") << TRect{-50, 350, 90, Far};
    QTest::newRow("beside the image") << TRect{401, 0, 900, 400};
}

// While a clip rectangle is set, an operation changes exactly the part of its unclipped
// result that lies inside the rectangle; clearing the clip draws everywhere again.
void CanvasTest::clipRect()
{
    QFETCH(TRect, clip);

    // Sets its own brush and pen and draws in a fixed order, so both surfaces get identical calls.
    // The lines cross the red area, so the order of painting shows too.
    const auto draw = [](TCanvas &canvas) {
        canvas.Brush.Color = clRed;
        canvas.FillRect({30, 40, 380, 210});
        canvas.Pen.Color = clBlue;
        canvas.Line({-Far, -Far}, {Far, Far});
        canvas.Line({0, 400}, {400, 133});
        canvas.Line({200, -Far}, {200, Far});
    };
    TImageCanvas unclipped;
    draw(unclipped.Canvas());
    TImageCanvas clipped;
    // Has to be set before drawing, since the clip limits later operations and does not erase
    // earlier pixels.
    clipped.Canvas().SetClipRect(clip);
    draw(clipped.Canvas());

    // Takes the corners in either order and counts both edges as inside.
    const auto inside = [&](int x, int y) {
        return std::min(clip.Left, clip.Right) <= x && x <= std::max(clip.Left, clip.Right) &&
               std::min(clip.Bottom, clip.Top) <= y && y <= std::max(clip.Bottom, clip.Top);
    };
    for (int y = 0; y <= 400; ++y)
        for (int x = 0; x <= 400; ++x) {
            // Outside the clip the untouched white ground is expected, whatever the unclipped
            // picture has there.
            const TColor expected = inside(x, y) ? unclipped.Canvas().Pixel(x, y) : clWhite;
            if (clipped.Canvas().Pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
        }
    // The report has to shrink with the clip and may not name the whole area of the operation.
    QCOMPARE(clipped.Changed(), drawnBox(clipped.Image()));

    clipped.Canvas().SetClipRect(std::nullopt);
    // Drawn over the clipped picture. Every pixel is painted again in the same order, so the
    // result must equal the unclipped one without clearing the surface first.
    draw(clipped.Canvas());
    QCOMPARE(clipped.Image(), unclipped.Image());
}

void CanvasTest::systemColours_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QPalette::ColorRole>("role");

    QTest::newRow("clDlgWindow") << clDlgWindow << QPalette::Window;
    QTest::newRow("clEntryField") << clEntryField << QPalette::Base;
    QTest::newRow("clBtnFace") << clBtnFace << QPalette::Button;
    QTest::newRow("clWindowText") << clWindowText << QPalette::WindowText;
    QTest::newRow("clBtnText") << clBtnText << QPalette::ButtonText;
}

// Each system colour follows its own role of the desktop palette: every role gets a colour of
// its own here, so that a mixed-up role shows.
void CanvasTest::systemColours()
{
    QFETCH(TColor, color);
    QFETCH(QPalette::ColorRole, role);

    // The palette belongs to the whole application, so it is kept here to be put back afterwards.
    const QPalette before = QGuiApplication::palette();
    QPalette palette = before;
    const QPalette::ColorRole roles[] = {QPalette::Window, QPalette::Base, QPalette::Button,
                                         QPalette::WindowText, QPalette::ButtonText};
    // Gives 0x102030, 0x213141, 0x324252 and so on, a different value for each role.
    for (int i = 0; i < int(std::size(roles)); ++i)
        palette.setColor(roles[i], QColor::fromRgb(0x102030 + 0x111111 * i));
    QGuiApplication::setPalette(palette);

    const QColor expected = palette.color(QPalette::Active, role);
    // Read while the changed palette is in force, so a colour looked up once and kept from earlier
    // would differ.
    const QColor actual = ToQColor(color);
    TImageCanvas surface(3, 3);
    surface.Canvas().Brush.Color = color;
    surface.Canvas().FillRect({0, 0, 2, 2});
    // Restored before the comparisons, because a failing one returns at once and would leave the
    // changed palette to later rows.
    QGuiApplication::setPalette(before);

    QCOMPARE(actual, expected);
    // Pixel gives 0xRRGGBB without alpha, so the alpha byte is removed from the expected value as
    // well.
    QCOMPARE(static_cast<QRgb>(surface.Canvas().Pixel(1, 1)), expected.rgb() & 0xFFFFFFu);
}

QTEST_MAIN(CanvasTest)
#include "canvas_test.moc"
