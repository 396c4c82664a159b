// SPDX-License-Identifier: GPL-3.0-or-later

// The picture of the running window across several steps: the design lists' run, two runs in a
// row, the marker erased by entering a list and, inside the repainted part only, by a repaint,
// and the scale that follows the largest coordinate read so far and never shrinks.

#include "support/running_window.h"

#include "support/modal_answerer.h"

#include <QTest>

#include <cmath>
#include <memory>

using namespace running;

namespace
{

QList<QPointF> scaled(const QList<QPointF> &corners, double factor)
{
    QList<QPointF> result;
    for (const QPointF &c : corners)
        result << QPointF(std::nearbyint(c.x() * factor), std::nearbyint(c.y() * factor));
    return result;
}

const QStringList squareOf10{"0", "10", "10", "0"};
const QStringList squareOf10Z{"0", "0", "10", "10"};

} // namespace

class RefreshSequenceTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designListsShowTheirResultAndPicture();
    void twoRunsShowOneMarker();
    void enteringAListErasesTheMarker_data();
    void enteringAListErasesTheMarker();
    void partialRepaintErasesTheMarkerOnlyInside();
    void scaleGrowsAndNeverShrinks();

private:
    std::unique_ptr<StartedForm1> started_;
    std::unique_ptr<ModalAnswerer> noBox_;
};

void RefreshSequenceTest::init()
{
    started_ = std::make_unique<StartedForm1>();
    QVERIFY(showActive(*started_));
    // No step of these sequences may bring up an error box; one that does is recorded.
    noBox_ = std::make_unique<ModalAnswerer>(QStringList{});
}

void RefreshSequenceTest::cleanup()
{
    settle();
    const bool quiet = noBox_->shown.isEmpty();
    noBox_.reset();
    started_.reset();
    QVERIFY2(quiet, "an error box came up");
}

// Before any run the first paint has drawn the outline; one press of "Berechnen" adds the
// results and the marker: the centroid (66.67, 59.26) at MS = 0.375 is the pixel (178, 158).
void RefreshSequenceTest::designListsShowTheirResultAndPicture()
{
    QCOMPARE(Form1->Label16->Caption(), std::string("150"));
    QCOMPARE(outlineDifferences(designCorners), QString());
    QCOMPARE(markerDifferences({}), QString());

    clickBerechnen();
    const QMap<QString, QString> expected{{"Label2", "A=11250"},
                                          {"Label4", "ys=66.6666666666666714"},
                                          {"Label5", "zs=59.2592592592592666"},
                                          {"Label3", "0.375"},
                                          {"Label8", "Iyz= 6"},
                                          {"Label16", "150"},
                                          {"Label18", "150"}};
    const QMap<QString, QString> shown = captions();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(shown[it.key()], it.value());
    QCOMPARE(Form1->Anz, std::uint16_t{5});
    QCOMPARE(Form1->MS, 0.375);
    QCOMPARE(outlineDifferences(designCorners), QString());
    QCOMPARE(markerDifferences(markerPixels(178, 158)), QString());
    QCOMPARE(axisFrameDifferences(), QString());
}

// The second run starts with a refresh, which clears the first marker before the second one is
// drawn. The lists change in between without a refresh.
void RefreshSequenceTest::twoRunsShowOneMarker()
{
    clickBerechnen();
    QCOMPARE(markerDifferences(markerPixels(178, 158)), QString());
    // The square of 150: its centroid (75, 75) lies at (200, 200).
    setLists({"0", "150", "150", "0"}, {"0", "0", "150", "150"});
    clickBerechnen();
    QCOMPARE(markerDifferences(markerPixels(200, 200)), QString());
    QCOMPARE(outlineDifferences({{0, 0}, {400, 0}, {400, 400}, {0, 400}}), QString());
    clickBerechnen();
    QCOMPARE(markerDifferences(markerPixels(200, 200)), QString());
}

void RefreshSequenceTest::enteringAListErasesTheMarker_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("y list") << "EditListBox1";
    QTest::newRow("z list") << "EditListBox2";
}

void RefreshSequenceTest::enteringAListErasesTheMarker()
{
    QFETCH(QString, list);
    clickBerechnen();
    QCOMPARE(markerDifferences(markerPixels(178, 158)), QString());
    const QMap<QString, QString> afterRun = captions();
    wipeAxisFrame();

    clickIntoList(dynamic_cast<TEditListBox *>(Form1->FindComponent(list.toStdString())));
    QCOMPARE(markerDifferences({}), QString());
    QCOMPARE(outlineDifferences(designCorners), QString());
    QCOMPARE(axisFrameDifferences(), QString());
    // The refresh writes only the check's and the axis labels, with the same texts here.
    QCOMPARE(captions(), afterRun);
}

// A repaint of the drawing area's left part, X 0..99 and Y 101..200 in drawing units: the leader
// line at Y 158 is erased there and stays from X 100 on; the square and the vertical leader line
// at X 178 stay whole; the outline is drawn again inside.
void RefreshSequenceTest::partialRepaintErasesTheMarkerOnlyInside()
{
    clickBerechnen();
    settle();
    Form1->PaintBox1->repaint(QRect(0, 400 - 200, 100, 100));
    PixelSet inside;
    for (int x = 0; x <= 99; ++x)
        for (int y = 101; y <= 200; ++y)
            inside.insert({x, y});
    QCOMPARE(markerDifferences(without(markerPixels(178, 158), inside)), QString());
    QCOMPARE(outlineDifferences(designCorners), QString());
}

// The largest coordinate read so far lands on 400: 150 for the design lists, 300 after a
// polygon that reaches 300, and still 300 for a later polygon of 10, which is drawn at the old
// scale in the lower left corner.
void RefreshSequenceTest::scaleGrowsAndNeverShrinks()
{
    clickBerechnen();
    QCOMPARE(Form1->Label16->Caption(), std::string("150"));
    QCOMPARE(Form1->Label18->Caption(), std::string("150"));

    setLists({"0", "300", "300", "0"}, {"0", "0", "300", "300"});
    clickBerechnen();
    QCOMPARE(Form1->Label16->Caption(), std::string("300"));
    QCOMPARE(Form1->Label18->Caption(), std::string("300"));
    QCOMPARE(Form1->Label3->Caption(), std::string("0.75"));
    QCOMPARE(markerDifferences(markerPixels(200, 200)), QString());

    setLists(squareOf10, squareOf10Z);
    clickBerechnen();
    QCOMPARE(Form1->Label16->Caption(), std::string("300"));
    QCOMPARE(Form1->Label18->Caption(), std::string("300"));
    QCOMPARE(Form1->Label3->Caption(), std::string("0.75"));
    QCOMPARE(Form1->Label2->Caption(), std::string("A=100"));
    // 10 / 0.75 = 13.3 for the corners, 5 / 0.75 = 6.7 for the centroid.
    QCOMPARE(outlineDifferences(scaled({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1 / 0.75)), QString());
    QCOMPARE(markerDifferences(markerPixels(7, 7)), QString());

    // Only the z list reaching further raises the scale again.
    setLists(squareOf10, {"0", "0", "600", "600"});
    clickBerechnen();
    QCOMPARE(Form1->Label16->Caption(), std::string("600"));
    QCOMPARE(Form1->Label3->Caption(), std::string("1.5"));
}

QTEST_MAIN(RefreshSequenceTest)
#include "refresh_sequence_test.moc"
