// SPDX-License-Identifier: GPL-3.0-or-later

// The calculation run and the refresh of the real main window when the lists hold what they
// cannot draw or compute: every failure shows the "Critical Error" box (answered with No) and
// leaves the window as the failing step found it, and the window keeps working afterwards. The
// sections that once failed in the marker (a centroid on an axis, zero area, a scale of 0) now
// show their results and raise nothing.

#include "support/running_window.h"

#include "support/modal_answerer.h"

#include <QImage>
#include <QTest>

using namespace running;

namespace
{

using Captions = QMap<QString, QString>;

enum class Trigger { Berechnen, EnteringTheZList, Repaint };

// What the window must show after the failure, beside the box.
enum class Picture { AsBefore, White };

QString locationOf(Trigger trigger)
{
    switch (trigger) {
    case Trigger::Berechnen:
        return "TForm1.Button1OnClick";
    case Trigger::EnteringTheZList:
        return "TForm1.EditListBox1OnEnter";
    case Trigger::Repaint:
        return "TForm1.PaintBox1OnPaint";
    }
    return {};
}

void pull(Trigger trigger)
{
    switch (trigger) {
    case Trigger::Berechnen:
        clickBerechnen();
        break;
    case Trigger::EnteringTheZList:
        clickIntoList(Form1->EditListBox2);
        break;
    case Trigger::Repaint:
        Form1->PaintBox1->repaint();
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(Picture)

class CalculationRunTest : public QObject
{
    Q_OBJECT

private slots:
    void failureShowsTheErrorAndKeepsEarlierEffects_data();
    void failureShowsTheErrorAndKeepsEarlierEffects();
    void sectionsWithoutAMarkerPlaceRunWithoutError_data();
    void sectionsWithoutAMarkerPlaceRunWithoutError();
    void scaleZeroDrawsNothingAndRaisesNothing();
};

void CalculationRunTest::failureShowsTheErrorAndKeepsEarlierEffects_data()
{
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QStringList>("z");
    QTest::addColumn<bool>("yEntryLine");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Picture>("picture");
    // Labels that the steps before the failure write anew; every other label keeps its text.
    QTest::addColumn<Captions>("changed");
    // Where the marker of the mended run lies: the design's centroid at the scale then in force.
    QTest::addColumn<int>("Xc");
    QTest::addColumn<int>("Yc");

    QStringList abc = designY;
    abc[2] = "abc";
    const QString abcMessage = "'abc' is not a legal floating point value";
    QTest::newRow("abc, Berechnen") << abc << designZ << true << Trigger::Berechnen << abcMessage
                                    << Picture::AsBefore << Captions{} << 178 << 158;
    QTest::newRow("abc, entering a list")
        << abc << designZ << true << Trigger::EnteringTheZList << abcMessage << Picture::AsBefore
        << Captions{} << 178 << 158;
    QTest::newRow("abc, repaint") << abc << designZ << true << Trigger::Repaint << abcMessage
                                  << Picture::AsBefore << Captions{} << 178 << 158;

    // Read as an infinity, it would raise the scale to INF for good: no drawing until a restart.
    QStringList beyondRange = designY;
    beyondRange[2] = "1e400";
    QTest::newRow("beyond the range of a double")
        << beyondRange << designZ << true << Trigger::Berechnen
        << "'1e400' is not a legal floating point value" << Picture::AsBefore << Captions{} << 178
        << 158;

    QStringList blanks = designY;
    blanks[1] = "  ";
    QTest::newRow("blanks") << blanks << designZ << true << Trigger::Berechnen
                            << "'  ' is not a legal floating point value" << Picture::AsBefore
                            << Captions{} << 178 << 158;
    QTest::newRow("only the entry line") << QStringList{} << designZ << true << Trigger::Berechnen
                                         << "'' is not a legal floating point value"
                                         << Picture::AsBefore << Captions{} << 178 << 158;
    QTest::newRow("no item at all")
        << QStringList{} << designZ << false << Trigger::Berechnen << "Invalid listbox item index"
        << Picture::AsBefore << Captions{} << 178 << 158;

    // One corner: the check succeeds and raises the maxima, the area is cleared and the axis
    // labels written, then the outline meets Anz = 0. MS is 0.75 from then on, and the design's
    // centroid (66.67, 59.26) lies at (89, 79).
    const Captions oneCornerLabels{
        {"Label3", "0.75"}, {"Label8", "Iyz= 1"}, {"Label16", "300"}, {"Label18", "300"}};
    const QString range = "Range check error exception (ERangeError) occured";
    QTest::newRow("one corner, Berechnen")
        << QStringList{"300"} << QStringList{"20"} << true << Trigger::Berechnen << range
        << Picture::White << oneCornerLabels << 89 << 79;
    QTest::newRow("one corner, entering a list")
        << QStringList{"300"} << QStringList{"20"} << true << Trigger::EnteringTheZList << range
        << Picture::White << oneCornerLabels << 89 << 79;
}

// Each case starts from a finished run on the design lists: result labels, outline and marker.
void CalculationRunTest::failureShowsTheErrorAndKeepsEarlierEffects()
{
    QFETCH(QStringList, y);
    QFETCH(QStringList, z);
    QFETCH(bool, yEntryLine);
    QFETCH(Trigger, trigger);
    QFETCH(QString, message);
    QFETCH(Picture, picture);
    QFETCH(Captions, changed);
    QFETCH(int, Xc);
    QFETCH(int, Yc);

    StartedForm1 started;
    QVERIFY(showActive(started));
    clickBerechnen();
    QCOMPARE(Form1->Label2->Caption(), std::string("A=11250"));
    const QImage before = area().Image().copy();
    Captions expectedCaptions = captions();
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expectedCaptions[it.key()] = it.value();

    // The run's own paint is done, so that a repaint is one the box did not ask for.
    settle();
    setItems(Form1->EditListBox1, y, yEntryLine);
    setItems(Form1->EditListBox2, z);
    wipeAxisFrame();
    {
        ModalAnswerer answerer({"&No"});
        pull(trigger);
        QTRY_COMPARE(answerer.shown.size(), 1);
        // A repaint's error is shown once, not again by the paints that follow the box.
        settle();
        QVERIFY2(answerer.unanswered.isEmpty(), qPrintable(answerer.unanswered.join("; ")));
        QCOMPARE(answerer.shown.size(), 1);
        const ShownBox &box = answerer.shown.front();
        QCOMPARE(box.title, QString("Critical Error"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, message + " at " + locationOf(trigger) + " !\nTerminate program ?");
        QCOMPARE(box.buttons, (QStringList{"&Yes", "&No"}));
    }

    // The axis lines come before anything that can fail.
    QCOMPARE(axisFrameDifferences(), QString());
    if (picture == Picture::AsBefore)
        QVERIFY(area().Image() == before);
    else
        QVERIFY(allWhite());
    QCOMPARE(captions(), expectedCaptions);

    // No ended the handler, not the program: the mended lists compute again.
    setLists(designY, designZ);
    ModalAnswerer none{QStringList()};
    clickBerechnen();
    settle();
    QCOMPARE(none.shown.size(), 0);
    QCOMPARE(Form1->Label2->Caption(), std::string("A=11250"));
    QCOMPARE(Form1->Label4->Caption(), std::string("ys=66.6666666666666714"));
    QCOMPARE(markerDifferences(markerPixels(Xc, Yc)), QString());
}

void CalculationRunTest::sectionsWithoutAMarkerPlaceRunWithoutError_data()
{
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QStringList>("z");
    QTest::addColumn<QStringList>("results");    // Label2, Label4, Label5
    QTest::addColumn<QList<QPointF>>("corners"); // at the design's MS = 0.375
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("Xc");
    QTest::addColumn<int>("Yc");

    // Zero area: the centroid is NaN and has no place.
    QTest::newRow("two corners") << QStringList{"0", "100"} << QStringList{"0", "0"}
                                 << QStringList{"A=0", "ys=NAN", "zs=NAN"}
                                 << QList<QPointF>{{0, 0}, {267, 0}} << false << 0 << 0;
    QTest::newRow("corners on one line")
        << QStringList{"0", "30", "60"} << QStringList{"0", "30", "60"}
        << QStringList{"A=0", "ys=NAN", "zs=NAN"} << QList<QPointF>{{0, 0}, {80, 80}, {160, 160}}
        << false << 0 << 0;
    // Symmetric about the z axis: ys is 0 but for the rounding of the stored sum (2000 / 6 held
    // in 64 bits, less the same in 80 bits), which puts the marker on the area's left edge; zs = 5
    // lies at 5 / 0.375 = 13.3, so at Y 13. The square's left side lies off the area.
    QTest::newRow("symmetric section")
        << QStringList{"-10", "10", "10", "-10"} << QStringList{"0", "0", "10", "10"}
        << QStringList{"A=200", "ys=-9.47852907273727E-17", "zs=5"}
        << QList<QPointF>{{-27, 0}, {27, 0}, {27, 27}, {-27, 27}} << true << 0 << 13;
    // A centroid within half a unit of the bottom edge: zs = 0.125 is Y 0.33, so Y 0.
    QTest::newRow("centroid on the y axis")
        << QStringList{"0", "150", "0"} << QStringList{"0", "0", "0.375"}
        << QStringList{"A=28.125", "ys=50", "zs=0.125"} << QList<QPointF>{{0, 0}, {400, 0}, {0, 1}}
        << true << 133 << 0;
}

void CalculationRunTest::sectionsWithoutAMarkerPlaceRunWithoutError()
{
    QFETCH(QStringList, y);
    QFETCH(QStringList, z);
    QFETCH(QStringList, results);
    QFETCH(QList<QPointF>, corners);
    QFETCH(bool, marked);
    QFETCH(int, Xc);
    QFETCH(int, Yc);

    StartedForm1 started;
    QVERIFY(showActive(started));
    setLists(y, z);
    ModalAnswerer none{QStringList()};
    clickBerechnen();
    settle();
    QCOMPARE(none.shown.size(), 0);
    const QStringList shown{QString::fromStdString(Form1->Label2->Caption()),
                            QString::fromStdString(Form1->Label4->Caption()),
                            QString::fromStdString(Form1->Label5->Caption())};
    QCOMPARE(shown, results);
    QCOMPARE(Form1->Label3->Caption(), std::string("0.375"));
    QCOMPARE(markerDifferences(marked ? markerPixels(Xc, Yc) : PixelSet{}), QString());
    QCOMPARE(outlineDifferences(corners), QString());
}

// A new window whose corners all lie at or below 0: MS is 0, no corner has a place, so neither
// an edge nor the marker is drawn, and the results still show.
void CalculationRunTest::scaleZeroDrawsNothingAndRaisesNothing()
{
    StartedForm1 started;
    QVERIFY(started.created());
    setItems(Form1->EditListBox1, {"-10", "-5", "-5"}, false);
    setItems(Form1->EditListBox2, {"-10", "-10", "-5"}, false);
    ModalAnswerer none{QStringList()};
    QVERIFY(showActive(started));
    clickBerechnen();
    settle();
    QCOMPARE(none.shown.size(), 0);
    QCOMPARE(Form1->MS, 0.0);
    QCOMPARE(Form1->Label3->Caption(), std::string("0"));
    QCOMPARE(Form1->Label16->Caption(), std::string("0"));
    QCOMPARE(Form1->Label8->Caption(), std::string("Iyz= 3"));
    QCOMPARE(Form1->Label2->Caption(), std::string("A=12.5"));
    QVERIFY(allWhite());
}

QTEST_MAIN(CalculationRunTest)
#include "calculation_run_test.moc"
