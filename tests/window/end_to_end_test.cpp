// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program as a user meets it: the main block runs as main() runs it, and the test
// plays the user with keys and clicks only. It closes the start-up message with the keyboard,
// types a square into both lists through their edit lines, presses "Berechnen" with the mouse,
// types the design polygon back, computes again, reads the result labels and checks the
// pixels that the screen shows, then types "abc", answers the "Critical Error" box with No,
// mends the item, computes once more and closes the window: exit code 0.

#include "support/list_typing.h"
#include "support/running_window.h"

#include "main/main_block.h"

#include "support/modal_answerer.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace running;

namespace
{

constexpr int clientHeight = 515;
// The drawing area's lower left pixel in the window's client area (Left 289, Bottom 76).
constexpr int areaLeft = 289;
constexpr int areaBottom = 76;

// What the screen shows of the window now, in client coordinates with y up, without asking
// the window to paint anything (a paint of the drawing area would run the refresh). The
// desktop's window is the frame with the menu bar; the client area is Form1's part of it.
class Screen
{
public:
    Screen()
        : image_(Form1->screen()
                     ->grabWindow(Form1->window()->winId())
                     .toImage()
                     .copy(QRect(Form1->mapTo(Form1->window(), QPoint(0, 0)), Form1->size())))
    {
    }
    TColor window(int x, int y) const
    {
        return static_cast<TColor>(image_.pixel(x, clientHeight - 1 - y) & 0xFFFFFFu);
    }
    TColor area(int X, int Y) const { return window(areaLeft + X, areaBottom + Y); }
    bool showsCanvasOfArea() const
    {
        for (int Y = 0; Y < kAreaPixels; ++Y)
            for (int X = 0; X < kAreaPixels; ++X)
                if (area(X, Y) != running::area().Pixel(X, Y))
                    return false;
        return true;
    }

private:
    QImage image_;
};

// Deletes `count` rows from `row` on with the Delete key.
void deleteRows(TEditListBox *list, int row, int count)
{
    clickRow(list, row);
    for (int i = 0; i < count; ++i)
        typing::pressKey(Qt::Key_Delete);
}

QStringList results()
{
    return {QString::fromStdString(Form1->Label2->Caption()),
            QString::fromStdString(Form1->Label4->Caption()),
            QString::fromStdString(Form1->Label5->Caption()),
            QString::fromStdString(Form1->Label3->Caption()),
            QString::fromStdString(Form1->Label8->Caption())};
}

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void aUserComputesPolygonsAndGetsOverAnError();

private:
    void closeTheStartUpMessage();
    void session();

    QTimer poll_;
    QString messageTitle_;
    bool windowShownDuringMessage_ = true;
    bool sessionRan_ = false;
};

void EndToEndTest::closeTheStartUpMessage()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box && box->isVisible() && messageTitle_.isEmpty()) {
        messageTitle_ = box->windowTitle();
        windowShownDuringMessage_ = Form1 && Form1->isVisible();
        // Return on the box's focused button, "Ok", before the desktop has activated the box.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        return;
    }
    if (!messageTitle_.isEmpty() && Form1 && Form1->isVisible()) {
        poll_.stop();
        QTimer::singleShot(0, this, [this] {
            session();
            // As the title bar's close button does; the main block's event loop then ends.
            if (Form1)
                Form1->close();
        });
    }
}

void EndToEndTest::session()
{
    sessionRan_ = true;
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    TEditListBox *y = Form1->EditListBox1;
    TEditListBox *z = Form1->EditListBox2;

    // The square of 150 over the first four corners; the two left over are deleted.
    typeValues(y, 0, {"0", "150", "150", "0"});
    deleteRows(y, 4, 2);
    typeValues(z, 0, {"0", "0", "150", "150"});
    deleteRows(z, 4, 2);
    QCOMPARE(itemsOf(y), (QStringList{"0", "150", "150", "0", ""}));
    QCOMPARE(itemsOf(z), (QStringList{"0", "0", "150", "150", ""}));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(results(), (QStringList{"A=22500", "ys=75", "zs=75", "0.375", "Iyz= 4"}));
    QCOMPARE(outlineDifferences({{0, 0}, {400, 0}, {400, 400}, {0, 400}}), QString());
    QCOMPARE(markerDifferences(markerPixels(200, 200)), QString());

    // The design polygon again: four corners typed over, two typed into the entry line.
    typeValues(y, 0, {"0", "100", "100", "150", "50", "0"});
    typeValues(z, 0, {"0", "0", "50", "150", "100", "50"});
    QCOMPARE(itemsOf(y), designY + QStringList{""});
    QCOMPARE(itemsOf(z), designZ + QStringList{""});
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    const QStringList designResults{"A=11250", "ys=66.6666666666666714", "zs=59.2592592592592666",
                                    "0.375", "Iyz= 6"};
    QCOMPARE(results(), designResults);
    QCOMPARE(Form1->Label16->Caption(), std::string("150"));
    QCOMPARE(outlineDifferences(designCorners), QString());
    QCOMPARE(markerDifferences(markerPixels(178, 158)), QString());

    // What the screen shows: the picture, the corners in blue, the marker in red, the axes.
    QTRY_VERIFY(Screen().area(178, 158) == clRed);
    {
        const Screen screen;
        QVERIFY(screen.showsCanvasOfArea());
        for (const QPointF &corner : designCorners)
            QCOMPARE(screen.area(int(corner.x()), int(corner.y())), clBlue);
        QCOMPARE(screen.area(178, 158), clRed);
        QCOMPARE(screen.area(177, 157), clRed);
        QCOMPARE(screen.area(179, 159), clRed);
        QCOMPARE(screen.area(300, 100), clWhite);
        QCOMPARE(screen.window(280, 75), clBlack);
        QCOMPARE(screen.window(695, 75), clBlack);
        QCOMPARE(screen.window(288, 485), clBlack);
    }

    // A mistyped value: entering the list after the edit runs the refresh, which stops in the
    // check. No goes on; the picture (the outline: the click into the list has erased the
    // marker) and the results stay as they were.
    clickRow(y, 2);
    QCOMPARE(markerDifferences({}), QString());
    const QImage pictureBefore = area().Image().copy();
    {
        ModalAnswerer answerer({"&No"});
        typing::typeKeys("abc");
        typing::pressKey(Qt::Key_Return);
        // A desktop gives the window its activation back when the box goes; the headless
        // platform leaves no window active.
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(answerer.shown.size(), 1);
        QCOMPARE(answerer.shown.front().title, QString("Critical Error"));
        QCOMPARE(answerer.shown.front().text,
                 QString("'abc' is not a legal floating point value at "
                         "TForm1.EditListBox1OnEnter !\nTerminate program ?"));
        // The main block has given Qt its German texts; the box keeps its own English buttons.
        QCOMPARE(answerer.shown.front().buttons, (QStringList{"&Yes", "&No"}));
        QCOMPARE(QKeySequence(QKeySequence::Delete).toString(QKeySequence::NativeText),
                 QString("Entf"));
    }
    QVERIFY(Form1->isVisible());
    QCOMPARE(results(), designResults);
    QVERIFY(area().Image() == pictureBefore);

    // Mended, the window computes as before.
    {
        ModalAnswerer none{QStringList()};
        typeValues(y, 2, {"100"});
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        settle();
        QCOMPARE(none.shown.size(), 0);
    }
    QCOMPARE(results(), designResults);
    QCOMPARE(markerDifferences(markerPixels(178, 158)), QString());
}

void EndToEndTest::aUserComputesPolygonsAndGetsOverAnError()
{
    connect(&poll_, &QTimer::timeout, this, &EndToEndTest::closeTheStartUpMessage);
    poll_.start(10);
    // Gives up rather than hang when the window never comes up.
    QTimer::singleShot(60000, this, [] {
        if (Form1)
            Form1->close();
    });

    int argc = 1;
    char name[] = "n-eck";
    char *argv[] = {name, nullptr};
    const int exitCode = RunMainBlock(argc, argv);

    QVERIFY(!messageTitle_.isEmpty());
    QVERIFY(!windowShownDuringMessage_);
    QVERIFY(sessionRan_);
    QCOMPARE(exitCode, 0);
    QCOMPARE(Form1, nullptr);
}

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
