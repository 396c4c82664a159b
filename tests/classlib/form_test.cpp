// SPDX-License-Identifier: GPL-3.0-or-later

// The form: frame position from the desktop's lower left corner, controls placed from the client
// area's lower left corner (also after a resize), the tab chain of the design, the background,
// and the canvas whose lines stay over repaints and keep their place when the window grows.

#include "base/exceptions.h"
#include "classlib/button.h"
#include "classlib/form.h"
#include "classlib/form_loader.h"
#include "classlib/label.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{

TClassRegistry formClasses()
{
    TClassRegistry classes;
    classes.Register({ComponentClass<TButton>("TButton"), ComponentClass<TLabel>("TLabel")});
    return classes;
}

// The position is that of the label's lower left corner, measured from the lower left corner of
// the client area.
TComponentDesign label(std::string name, int left, int bottom, int width, int height)
{
    return {"TLabel",
            std::move(name),
            {{"Left", left}, {"Bottom", bottom}, {"Width", width}, {"Height", height}},
            {}};
}

TComponentDesign button(std::string name, std::optional<int> tabOrder)
{
    TComponentDesign design{
        "TButton", name, {{"Caption", name}, {"Left", 10}, {"Width", 60}, {"Height", 20}}, {}};
    // Without a value the property is left out altogether, which is not the same as TabOrder 0:
    // such a button is no tab stop.
    if (tabOrder)
        design.Properties.push_back({"TabOrder", *tabOrder});
    return design;
}

TFormDesign formDesign(int clientWidth, int clientHeight, std::vector<TComponentDesign> parts)
{
    return {"TTestForm",
            "TestForm",
            {{"ClientWidth", clientWidth}, {"ClientHeight", clientHeight}},
            {},
            std::move(parts)};
}

// Turns a height above the bottom edge into an image row, as QImage counts rows from the top: in a
// picture 100 high, 5 from the bottom is row 94. The value must lie between 0 and the height less
// one. The mask drops the alpha byte so that results compare with plain RGB numbers.
QRgb pixelAt(const QImage &image, int x, int yFromBottom)
{
    return image.pixel(x, image.height() - 1 - yFromBottom) & 0xFFFFFFu;
}

// The colour is resolved at run time because it follows the desktop, and masked like the result of
// pixelAt so that the two can be compared.
QRgb dialogBackground()
{
    return ToQColor(clDlgWindow).rgb() & 0xFFFFFFu;
}

} // namespace

class FormTest : public QObject
{
    Q_OBJECT

private slots:
    void placesTheFrameFromTheDesktopsLowerLeft()
    {
        TForm form;
        LoadForm(form,
                 {"TTestForm",
                  "TestForm",
                  {{"Left", 267},
                   {"Bottom", 18},
                   {"Width", 719},
                   {"Height", 547},
                   {"ClientWidth", 711},
                   {"ClientHeight", 515}},
                  {},
                  {}},
                 formClasses());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // The available area need not start at 0, 0, for instance beside a panel, so its origin
        // enters each comparison with the frame.
        const QRect desktop = form.screen()->availableGeometry();
        // Qt's size() is the client area without the frame, so the designed 711 by 515 applies
        // here and not the outer 719 by 547.
        QCOMPARE(form.size(), QSize(711, 515));
        QCOMPARE(form.frameGeometry().x(), desktop.x() + 267);
        // The frame's bottom edge lies 18 units above the desktop's bottom edge, with the
        // decoration the platform reports, or the designed one where it reports none.
        const QRect frame = form.frameGeometry();
        const QSize frameSize = frame.size() == form.size() ? QSize(719, 547) : frame.size();
        // With an available area 1080 high from y 0 and no reported decoration, the frame's top is
        // at 1080 - 18 - 547 = 515, and 1080 - (515 + 547) gives 18 again.
        QCOMPARE(desktop.y() + desktop.height() - (frame.y() + frameSize.height()), 18);
        QCOMPARE(form.Left(), 267);
        QCOMPARE(form.Bottom(), 18);
        QCOMPARE(form.Width(), frameSize.width());
        QCOMPARE(form.Height(), frameSize.height());
        QCOMPARE(form.ClientWidth(), 711);
        QCOMPARE(form.ClientHeight(), 515);
    }

    // No design is loaded here, so the flags are those the constructor sets.
    void hasASizeableFrameWithSystemMenuMinimiseAndMaximise()
    {
        TForm form;
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::Window));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    }

    void keepsControlsAtTheirDistanceFromTheLowerLeft_data()
    {
        // Client area 300 by 200, then enlarged to 500 by 350 and shrunk to 250 by 120; the
        // expected Qt y is the control's top edge, counted down from the client area's top.
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Each expected y is client height less bottom less height. For the result row that is 200
        // - 36 - 20 = 144, then 350 - 36 - 20 = 294 and 120 - 36 - 20 = 64.
        QTest::addColumn<int>("yAt200");
        QTest::addColumn<int>("yAt350");
        QTest::addColumn<int>("yAt120");
        QTest::newRow("on the bottom edge") << 0 << 0 << 50 << 20 << 180 << 330 << 100;
        QTest::newRow("result row") << 16 << 36 << 85 << 20 << 144 << 294 << 64;
        // Bottom 80 and height 120 fill the 200 exactly, giving y 0. At height 120 the top lies at
        // -80: the control is neither moved nor shrunk to fit.
        QTest::newRow("up to the top edge") << 12 << 80 << 121 << 120 << 0 << 150 << -80;
        QTest::newRow("past the right edge") << 280 << 150 << 40 << 12 << 38 << 188 << -42;
    }
    void keepsControlsAtTheirDistanceFromTheLowerLeft()
    {
        QFETCH(int, left);
        QFETCH(int, bottom);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, yAt200);
        QFETCH(int, yAt350);
        QFETCH(int, yAt120);
        TForm form;
        LoadForm(form, formDesign(300, 200, {label("Label1", left, bottom, width, height)}),
                 formClasses());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget *widget = form.findChild<TLabel *>("Label1");

        QCOMPARE(widget->geometry(), QRect(left, yAt200, width, height));
        form.resize(500, 350);
        // A shown window may get its new size only after events have run, so the comparison is
        // retried.
        QTRY_COMPARE(widget->geometry(), QRect(left, yAt350, width, height));
        form.resize(250, 120);
        QTRY_COMPARE(widget->geometry(), QRect(left, yAt120, width, height));
    }

    void tabChainFollowsTabOrder()
    {
        TForm form;
        LoadForm(form,
                 formDesign(300, 200,
                            {button("First", 2), button("Second", std::nullopt), button("Third", 0),
                             button("Fourth", 1)}),
                 formClasses());
        form.show();
        // Exposure is not enough here: keyboard focus needs the active window.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *third = form.findChild<TButton *>("Third");
        third->setFocus();
        QCOMPARE(QApplication::focusWidget(), third);

        QStringList visited;
        for (int i = 0; i < 4; ++i) {
            // The key goes to whichever widget has the focus now, so each press continues from
            // where the last one led.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }

        // Four presses over three tab stops also show the wrap: from Third (0) to Fourth (1),
        // First (2), back to Third and on to Fourth.
        QCOMPARE(visited, (QStringList{"Fourth", "First", "Third", "Fourth"}));
        QVERIFY(!(form.findChild<TButton *>("Second")->focusPolicy() & Qt::TabFocus));
    }

    void fillsTheClientAreaWithItsColour_data()
    {
        QTest::addColumn<bool>("designed");
        QTest::addColumn<int>("color");
        QTest::addColumn<QRgb>("expected");
        // The colour column is unused in this row, because without a designed colour the property
        // is not added at all.
        QTest::newRow("class default clDlgWindow") << false << 0 << dialogBackground();
        QTest::newRow("designed clDlgWindow") << true << int(clDlgWindow) << dialogBackground();
        QTest::newRow("designed RGB") << true << 0x336699 << QRgb(0x336699);
    }
    void fillsTheClientAreaWithItsColour()
    {
        QFETCH(bool, designed);
        QFETCH(int, color);
        QFETCH(QRgb, expected);
        TFormDesign design = formDesign(120, 80, {});
        if (designed)
            design.Properties.push_back({"Color", color});
        TForm form;
        LoadForm(form, design, formClasses());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const QImage picture = form.grab().toImage();
        // The two points are opposite corners of the 120 by 80 area, lower left and upper right,
        // so a fill that stops short on one side is noticed.
        QCOMPARE(pixelAt(picture, 0, 0), expected);
        QCOMPARE(pixelAt(picture, 119, 79), expected);
    }

    void canvasLinesStayOverRepaintsAndKeepTheirPlace()
    {
        TForm form;
        LoadForm(form, formDesign(200, 100, {}), formClasses());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Canvas().Pen.Color, clBlack);

        // Both end points belong to the line: below, x 60 is black while x 61 and the row above
        // are still background.
        form.Canvas().Line({10, 5}, {60, 5});
        // The pen applies to lines drawn from now on; the black line must keep its colour.
        form.Canvas().Pen.Color = clRed;
        form.Canvas().Line({199, 0}, {199, 99});
        form.repaint();
        QImage picture = form.grab().toImage();
        QCOMPARE(pixelAt(picture, 10, 5), QRgb(0x000000));
        QCOMPARE(pixelAt(picture, 60, 5), QRgb(0x000000));
        QCOMPARE(pixelAt(picture, 61, 5), dialogBackground());
        QCOMPARE(pixelAt(picture, 10, 6), dialogBackground());
        QCOMPARE(pixelAt(picture, 199, 99), QRgb(0xFF0000));

        // The lines hold their distance from the lower left corner. The point at height 99 was in
        // the top row of the picture and is in row 180 - 1 - 99 = 80 after the growth.
        form.resize(300, 180);
        QTRY_COMPARE(form.size(), QSize(300, 180));
        picture = form.grab().toImage();
        QCOMPARE(pixelAt(picture, 10, 5), QRgb(0x000000));
        QCOMPARE(pixelAt(picture, 35, 5), QRgb(0x000000));
        QCOMPARE(pixelAt(picture, 199, 99), QRgb(0xFF0000));
        QCOMPARE(pixelAt(picture, 199, 100), dialogBackground());

        // The grown area takes drawing too.
        form.Canvas().Line({250, 170}, {250, 170});
        // A line that starts and ends at the same point still draws one pixel. The pen is still
        // red from before.
        QCOMPARE(pixelAt(form.grab().toImage(), 250, 170), QRgb(0xFF0000));

        // Shrinking and growing again loses nothing.
        form.resize(100, 50);
        // The small size has to take effect before the window grows again, or the test might never
        // pass through it.
        QTRY_COMPARE(form.size(), QSize(100, 50));
        form.resize(300, 180);
        QTRY_COMPARE(form.size(), QSize(300, 180));
        picture = form.grab().toImage();
        // Both points lie outside the 100 by 50 area, so they survive only if the canvas keeps
        // what the shrunken window cannot show.
        QCOMPARE(pixelAt(picture, 199, 99), QRgb(0xFF0000));
        QCOMPARE(pixelAt(picture, 250, 170), QRgb(0xFF0000));
    }

    void loadsItsIcon()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("icon.png");
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path));

        TForm form;
        form.SetIcon(path.toStdString());
        // SetIcon reports a missing picture by throwing, and the exception's message quotes the
        // path as given.
        QVERIFY(!form.windowIcon().isNull());

        try {
            form.SetIcon(":/pictures/no-such-icon.png");
            QFAIL("a missing icon was accepted");
        } catch (const EComponentError &error) {
            QCOMPARE(error.Message(), std::string("Icon ':/pictures/no-such-icon.png' not found"));
        }
    }

    void closingTellsTheApplication()
    {
        TForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The spy counts from its construction on, so it has to exist before close() is called.
        QSignalSpy closed(&form, &TForm::closed);
        form.close();
        QCOMPARE(closed.count(), 1);
        // The form lives on the stack and is still used here, so closing may hide it but must not
        // delete it.
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
