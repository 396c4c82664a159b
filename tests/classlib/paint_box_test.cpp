// SPDX-License-Identifier: GPL-3.0-or-later

#include "classlib/paint_box.h"

#include "base/exceptions.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

#include <memory>
#include <vector>

// The paint box as the drawing area uses it: 401 by 401 pixels in a shown window.

namespace
{

constexpr int Size = 401;

// A window holding one drawing area, shown and exposed; OnPaint records what it was asked.
class PaintBoxWindow
{
public:
    PaintBoxWindow()
    {
        window.resize(Size + 20, Size + 20);
        box = new TPaintBox(&window);
        box->SetProperty("Width", Size);
        box->SetProperty("Height", Size);
        box->SetProperty("Color", clWhite);
        box->move(10, 10);
        box->OnPaint.Location = "TTestForm.PaintBox1OnPaint";
        box->OnPaint.Handler = [this](TComponent *sender, const TRect &rect) {
            senders.push_back(sender);
            rects.push_back(rect);
            if (onPaint)
                onPaint(rect);
        };
    }

    bool Show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // Lets every queued paint and posted call run, and what they post in turn.
    static void Settle()
    {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    QWidget window;
    TPaintBox *box = nullptr;
    std::function<void(const TRect &)> onPaint;
    std::vector<TComponent *> senders;
    std::vector<TRect> rects;
};

// Counts what reaches the exception display, and puts the previous display back.
class DisplayCounter
{
public:
    DisplayCounter()
        : previous_(SetExceptionDisplay([this](const CaughtError &e) { shown.push_back(e); }))
    {
    }
    ~DisplayCounter() { SetExceptionDisplay(previous_); }
    std::vector<CaughtError> shown;

private:
    ExceptionDisplay previous_;
};

void fillWhole(TPaintBox &box, TColor color)
{
    box.Canvas().Brush.Color = color;
    box.Canvas().FillRect({0, 0, Size - 1, Size - 1});
}

} // namespace

class PaintBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void partialRepaint_data();
    void partialRepaint();
    void drawingInsideOnPaintSchedulesNoPaint();
    void drawingOutsideOnPaintShowsWithoutOnPaint();
    void paintErrorShownOnce();
    void withoutHandlerShowsItsColour_data();
    void withoutHandlerShowsItsColour();
    void properties();
    void resizeKeepsTheLowerLeftCorner();
};

void PaintBoxTest::partialRepaint_data()
{
    QTest::addColumn<QRect>("repainted"); // Qt's widget rectangle, y down
    QTest::addColumn<TRect>("expected");  // Left, Bottom, Right, Top, y up

    QTest::newRow("top left corner") << QRect(0, 0, 10, 20) << TRect{0, 381, 9, 400};
    QTest::newRow("bottom strip") << QRect(0, 391, 401, 10) << TRect{0, 0, 400, 9};
    QTest::newRow("one pixel at the lower right") << QRect(400, 400, 1, 1) << TRect{400, 0, 400, 0};
    QTest::newRow("middle") << QRect(150, 100, 50, 30) << TRect{150, 271, 199, 300};
    QTest::newRow("partly outside the box") << QRect(390, -5, 40, 10) << TRect{390, 396, 400, 400};
}

// OnPaint gets the repainted rectangle in the box's own coordinates, and whatever it draws
// lands only inside that rectangle; the rest of the picture stays as it was.
void PaintBoxTest::partialRepaint()
{
    QFETCH(QRect, repainted);
    QFETCH(TRect, expected);

    PaintBoxWindow w;
    QVERIFY(w.Show());
    PaintBoxWindow::Settle();
    w.rects.clear();
    w.senders.clear();
    w.onPaint = [&](const TRect &) { fillWhole(*w.box, clRed); };

    w.box->repaint(repainted);

    QCOMPARE(w.rects.size(), std::size_t{1});
    QCOMPARE(w.rects.front(), expected);
    QCOMPARE(w.senders.front(), static_cast<TComponent *>(w.box));
    QVERIFY(!w.box->Canvas().ClipRect()); // cleared after the handler
    const QRect inBox = repainted & QRect(0, 0, Size, Size);
    const QImage &picture = w.box->Canvas().Image();
    for (int row = 0; row < Size; ++row)
        for (int column = 0; column < Size; ++column) {
            const QRgb want = inBox.contains(column, row) ? 0xFF0000u : 0xFFFFFFu;
            if ((picture.pixel(column, row) & 0xFFFFFFu) != want)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) wrong").arg(column).arg(row)));
        }
}

// A handler that draws over the whole area, as the refresh does, must not make Qt paint the
// box again, or the refresh would run without end.
void PaintBoxTest::drawingInsideOnPaintSchedulesNoPaint()
{
    PaintBoxWindow w;
    w.onPaint = [&](const TRect &) {
        fillWhole(*w.box, clWhite);
        w.box->Canvas().Pen.Color = clBlue;
        w.box->Canvas().Line({0, 0}, {400, 400});
        w.box->Canvas().Line({0, 400}, {400, 0});
    };
    QVERIFY(w.Show());
    PaintBoxWindow::Settle();
    const std::size_t afterShow = w.rects.size();
    QVERIFY(afterShow >= 1);
    PaintBoxWindow::Settle();
    QCOMPARE(w.rects.size(), afterShow);

    w.box->update(QRect(20, 20, 30, 30));
    PaintBoxWindow::Settle();
    PaintBoxWindow::Settle();
    QCOMPARE(w.rects.size(), afterShow + 1);
}

// What the program draws outside OnPaint (the centroid marker after a calculation) is shown
// without running OnPaint, which would draw the picture without it.
void PaintBoxTest::drawingOutsideOnPaintShowsWithoutOnPaint()
{
    PaintBoxWindow w;
    w.onPaint = [&](const TRect &) { fillWhole(*w.box, clWhite); };
    QVERIFY(w.Show());
    PaintBoxWindow::Settle();
    const std::size_t paintsBefore = w.rects.size();

    w.box->Canvas().Pen.Color = clRed;
    w.box->Canvas().Line({0, 200}, {200, 200});
    PaintBoxWindow::Settle();

    QCOMPARE(w.rects.size(), paintsBefore);
    QCOMPARE(w.box->Canvas().Pixel(150, 200), clRed);
    w.box->OnPaint.Handler = nullptr; // grab() paints too; look at the picture as shown
    const QImage shown = w.box->grab().toImage();
    QCOMPARE(shown.pixel(150, Size - 1 - 200) & 0xFFFFFFu, 0xFF0000u);
    QCOMPARE(shown.pixel(150, Size - 1 - 201) & 0xFFFFFFu, 0xFFFFFFu);
}

// An error out of OnPaint reaches the display after the paint, once; the repaints that follow
// stay quiet until OnPaint succeeds again.
void PaintBoxTest::paintErrorShownOnce()
{
    DisplayCounter display;
    PaintBoxWindow w;
    const char *failure = "'x' is not a legal floating point value";
    w.onPaint = [&](const TRect &) { throw EConvertError(failure); };
    QVERIFY(w.Show());
    PaintBoxWindow::Settle();
    QVERIFY(!w.rects.empty());
    QCOMPARE(display.shown.size(), std::size_t{1});
    QCOMPARE(display.shown[0].message, failure);
    QCOMPARE(display.shown[0].location, "TTestForm.PaintBox1OnPaint");

    const std::size_t paintsBefore = w.rects.size();
    for (int i = 0; i < 3; ++i) {
        w.box->repaint(QRect(0, 0, 50, 50));
        PaintBoxWindow::Settle();
    }
    QCOMPARE(w.rects.size(), paintsBefore + 3);
    QCOMPARE(display.shown.size(), std::size_t{1});

    w.onPaint = [&](const TRect &) { throw ERangeError(); }; // another error is news
    w.box->repaint(QRect(0, 0, 50, 50));
    QCOMPARE(display.shown.size(), std::size_t{1}); // shown after the paint, not inside it
    PaintBoxWindow::Settle();
    QCOMPARE(display.shown.size(), std::size_t{2});
    QCOMPARE(display.shown[1].message, ERangeError().what());

    w.onPaint = nullptr; // a paint that succeeds
    w.box->repaint(QRect(0, 0, 50, 50));
    w.onPaint = [&](const TRect &) { throw ERangeError(); };
    w.box->repaint(QRect(0, 0, 50, 50));
    PaintBoxWindow::Settle();
    QCOMPARE(display.shown.size(), std::size_t{3});
}

void PaintBoxTest::withoutHandlerShowsItsColour_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<bool>("system");

    QTest::newRow("red") << clRed << false;
    QTest::newRow("blue") << clBlue << false;
    QTest::newRow("clDlgWindow") << clDlgWindow << true;
    QTest::newRow("clEntryField") << clEntryField << true;
}

void PaintBoxTest::withoutHandlerShowsItsColour()
{
    QFETCH(TColor, color);
    QFETCH(bool, system);

    PaintBoxWindow w;
    w.box->OnPaint.Handler = nullptr;
    w.box->SetProperty("Color", color);
    QVERIFY(w.Show());
    PaintBoxWindow::Settle();

    const QRgb expected = system ? ToQColor(color).rgb() & 0xFFFFFFu : static_cast<QRgb>(color);
    const QImage shown = w.box->grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(400, 400), QPoint(123, 321)})
        QCOMPARE(shown.pixel(p) & 0xFFFFFFu, expected);
    QCOMPARE(w.box->Color(), color);
}

void PaintBoxTest::properties()
{
    TPaintBox box;
    QCOMPARE(box.ZOrder, zoBottom);
    QCOMPARE(box.Widget(), static_cast<QWidget *>(&box));

    QVERIFY(box.SetProperty("Name", std::string("PaintBox1")));
    QVERIFY(box.SetProperty("Left", 289));
    QVERIFY(box.SetProperty("Bottom", 76));
    QVERIFY(box.SetProperty("Width", 401));
    QVERIFY(box.SetProperty("Height", 300));
    QVERIFY(box.SetProperty("ZOrder", std::string("zoTop")));
    QVERIFY(!box.SetProperty("ZOrder", std::string("zoMiddle")));
    QVERIFY(!box.SetProperty("Color", std::string("red")));
    QVERIFY(!box.SetProperty("Caption", std::string("x")));

    QCOMPARE(box.objectName(), QStringLiteral("PaintBox1"));
    QCOMPARE(box.Left, 289);
    QCOMPARE(box.Bottom, 76);
    QCOMPARE(box.Canvas().Image().size(), QSize(401, 300));
    QCOMPARE(box.size(), QSize(401, 300));
    QCOMPARE(box.ZOrder, zoTop);
    QCOMPARE(box.PaintEvent("OnPaint"), &box.OnPaint);
    QCOMPARE(box.PaintEvent("OnClick"), nullptr);
}

// y is upwards: what was drawn at the bottom stays at the bottom when the box grows, and the
// new part is in the box's colour.
void PaintBoxTest::resizeKeepsTheLowerLeftCorner()
{
    TPaintBox box;
    box.SetProperty("Width", 20);
    box.SetProperty("Height", 10);
    box.SetProperty("Color", clRed);
    box.Canvas().Pen.Color = clBlue;
    box.Canvas().Line({0, 0}, {5, 0});

    box.SetProperty("Height", 30);
    box.SetProperty("Width", 25);

    QCOMPARE(box.Canvas().Image().size(), QSize(25, 30));
    QCOMPARE(box.Canvas().Pixel(5, 0), clBlue);
    QCOMPARE(box.Canvas().Pixel(5, 1), clRed);
    QCOMPARE(box.Canvas().Pixel(24, 29), clRed);
}

QTEST_MAIN(PaintBoxTest)
#include "paint_box_test.moc"
