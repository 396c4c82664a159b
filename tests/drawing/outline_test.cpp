// SPDX-License-Identifier: GPL-3.0-or-later

#include "drawing/outline.h"

#include "drawing/clearing.h"

#include "base/exceptions.h"
#include "base/strings.h"

#include "support/picture_checks.h"

#include <QtTest>

#include <string>
#include <vector>

using picture::CanvasImage;
using picture::closedPolygon;
using picture::lineDifferences;
using picture::Segment;

namespace
{

constexpr TColor kGround = clWhite;
constexpr TColor kOtherBrush = 0x00FF00;
// Exact ends: a pixel may only fall to either side of an exact half.
constexpr double kExact = 0.5 + 1e-9;

TStringList listOf(const QStringList &texts)
{
    TStringList list;
    for (const QString &t : texts)
        list.Add(t.toStdString());
    return list;
}

// The outline of lists read afresh.
void drawOutline(TCanvas &canvas, const TStrings &y, const TStrings &z, std::uint16_t Anz,
                 double MS, char separator)
{
    CornerColumns corners(y, z, separator);
    ZeichneUmriss(canvas, corners, Anz, MS);
}

QList<QPointF> points(std::initializer_list<QPointF> corners)
{
    return QList<QPointF>(corners);
}

// A list that logs every item it hands out, to check which items are read and in what order.
class RecordingList : public TStrings
{
public:
    RecordingList(char name, std::vector<std::string> items, std::vector<std::string> &log)
        : name_(name), items_(std::move(items)), log_(log)
    {
    }
    int Count() const override { return static_cast<int>(items_.size()); }
    const std::string &Get(int index) const override
    {
        log_.push_back(name_ + std::to_string(index));
        return items_.at(static_cast<std::size_t>(index));
    }

private:
    char name_;
    std::vector<std::string> items_;
    std::vector<std::string> &log_;
};

} // namespace

class OutlineTest : public QObject
{
    Q_OBJECT

private slots:
    void drawsTheClosedOutline_data();
    void drawsTheClosedOutline();
    void joinsEveryCorner_data();
    void joinsEveryCorner();
    void readsEveryItemOnceInOrder();
    void drawsAnEditedCornerAtItsNewPlace();
    void singleCornerRaisesRangeErrorBeforeAnyLine();
    void unreadableItemKeepsTheEdgesBeforeIt_data();
    void unreadableItemKeepsTheEdgesBeforeIt();
};

void OutlineTest::drawsTheClosedOutline_data()
{
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QStringList>("z");
    QTest::addColumn<double>("MS");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QList<Segment>>("edges");
    QTest::addColumn<double>("tolerance");

    QTest::newRow("square along the area's edges")
        << QStringList{"0", "10", "10", "0"} << QStringList{"0", "0", "10", "10"} << 0.025 << '.'
        << closedPolygon(points({{0, 0}, {400, 0}, {400, 400}, {0, 400}})) << kExact;
    QTest::newRow("design hexagon")
        << QStringList{"0", "100", "100", "150", "50", "0"}
        << QStringList{"0", "0", "50", "150", "100", "50"} << 0.375 << '.'
        << closedPolygon(points({{0, 0}, {267, 0}, {267, 133}, {400, 400}, {133, 267}, {0, 133}}))
        << kExact;
    QTest::newRow("corner halves go to the even neighbour")
        << QStringList{"2.5", "3.5", "3.5", "2.5"} << QStringList{"10", "10", "100", "100"} << 1.0
        << '.' << closedPolygon(points({{2, 10}, {4, 10}, {4, 100}, {2, 100}})) << kExact;
    QTest::newRow("comma as the decimal separator")
        << QStringList{"2,5", "3,5", "3.5", "2.5"} << QStringList{"10", "10", "100", "100"} << 1.0
        << ',' << closedPolygon(points({{2, 10}, {4, 10}, {4, 100}, {2, 100}})) << kExact;
    // 30.195 / 0.11 lies just above 274.5 in 80 bits; in 64 it rounds to 274.5 and then to 274.
    QTest::newRow("80-bit quotient")
        << QStringList{"0", "30.195", "30.195", "0"} << QStringList{"0", "0", "11", "11"} << 0.11
        << '.' << closedPolygon(points({{0, 0}, {275, 0}, {275, 100}, {0, 100}})) << kExact;
    QTest::newRow("negative corner just left of the area")
        << QStringList{"50", "-1", "50"} << QStringList{"100", "200", "300"} << 1.0 << '.'
        << closedPolygon(points({{50, 100}, {-1, 200}, {50, 300}})) << kExact;
    QTest::newRow("symmetric section half left of the area")
        << QStringList{"-10", "10", "10", "-10"} << QStringList{"0", "0", "10", "10"} << 0.025
        << '.' << closedPolygon(points({{-400, 0}, {400, 0}, {400, 400}, {-400, 400}})) << kExact;
    // Lines y = x / 2 + 200 and y = 300 - x between corners a trillion units off; the other two
    // edges lie far outside. Both ends of each visible line are cut off, so up to half a unit
    // of rounding at the cuts comes on top of the rasteriser's half.
    QTest::newRow("far-off corners")
        << QStringList{"-1000000000000", "1000000000000", "1000000000000", "-1000000000000"}
        << QStringList{"-499999999800", "500000000200", "-999999999700", "1000000000300"} << 1.0
        << '.'
        << closedPolygon(points({{-1e12, -499999999800},
                                 {1e12, 500000000200},
                                 {1e12, -999999999700},
                                 {-1e12, 1000000000300}}))
        << 1.0 + 1e-9;
    // y = x / 3 from a corner inside to one far off: one cut end only.
    QTest::newRow("one far-off corner")
        << QStringList{"0", "3000000000000"} << QStringList{"0", "1000000000000"} << 1.0 << '.'
        << closedPolygon(points({{0, 0}, {3e12, 1e12}})) << kExact + 1e-4;
    // 3e9 wraps to a negative 32-bit value: a wrapped line would run to the left edge.
    QTest::newRow("corner beyond the 32-bit range")
        << QStringList{"100", "3000000000"} << QStringList{"100", "100"} << 1.0 << '.'
        << closedPolygon(points({{100, 100}, {3e9, 100}})) << kExact;
    QTest::newRow("scale zero draws no edge")
        << QStringList{"0", "10", "10"} << QStringList{"0", "0", "10"} << 0.0 << '.'
        << QList<Segment>{} << kExact;
}

void OutlineTest::drawsTheClosedOutline()
{
    QFETCH(QStringList, y);
    QFETCH(QStringList, z);
    QFETCH(double, MS);
    QFETCH(char, separator);
    QFETCH(QList<Segment>, edges);
    QFETCH(double, tolerance);

    CanvasImage area(kGround);
    area.canvas().Brush.Color = kOtherBrush;
    const auto Anz = static_cast<std::uint16_t>(y.size() - 1);
    drawOutline(area.canvas(), listOf(y), listOf(z), Anz, MS, separator);

    const QString faults = lineDifferences(area, edges, clBlue, kGround, tolerance);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    QCOMPARE(area.canvas().Pen.Color, clBlue);
    QCOMPARE(area.canvas().Brush.Color, kOtherBrush);
}

void OutlineTest::joinsEveryCorner_data()
{
    QTest::addColumn<int>("corners");
    QTest::newRow("256 corners") << 256;
    QTest::newRow("257 corners") << 257;
    QTest::newRow("1000 corners") << 1000;
}

void OutlineTest::joinsEveryCorner()
{
    QFETCH(int, corners);
    // A serpentine of rows 8 units apart, a corner every 4 units along a row; the closing edge
    // runs back from the last corner to the first at (0, 4).
    QStringList y, z;
    QList<QPointF> expected;
    for (int k = 0; k < corners; ++k) {
        const int row = k / 100;
        const int step = row % 2 == 0 ? k % 100 : 99 - k % 100;
        y << QString::number(4 * step);
        z << QString::number(8 * row + 4);
        expected << QPointF(4 * step, 8 * row + 4);
    }

    CanvasImage area(kGround);
    drawOutline(area.canvas(), listOf(y), listOf(z), static_cast<std::uint16_t>(corners - 1), 1.0,
                '.');
    const QString faults = lineDifferences(area, closedPolygon(expected), clBlue, kGround, kExact);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

void OutlineTest::readsEveryItemOnceInOrder()
{
    std::vector<std::string> log;
    const RecordingList y('y', {"0", "10", "10", ""}, log);
    const RecordingList z('z', {"0", "0", "10", ""}, log);
    CanvasImage area(kGround);
    drawOutline(area.canvas(), y, z, 2, 0.025, '.');

    // Corner 1 ends the first edge and starts the second; corner 0 closes the outline. Both
    // come from what their first read gave.
    const std::vector<std::string> expected{"y0", "z0", "y1", "z1", "y2", "z2"};
    QCOMPARE(log, expected);
}

// The columns keep the values the first drawing read; the edited item, once forgotten, must not
// be drawn from what it held before.
void OutlineTest::drawsAnEditedCornerAtItsNewPlace()
{
    TStringList y = listOf({"0", "10", "10", "0"});
    const TStringList z = listOf({"0", "0", "10", "10"});
    CornerColumns corners(y, z, '.');
    {
        CanvasImage first(kGround);
        ZeichneUmriss(first.canvas(), corners, 3, 0.025);
    }
    y.Put(2, "5");
    corners.forgetY(2, 2);
    CanvasImage area(kGround);
    ZeichneUmriss(area.canvas(), corners, 3, 0.025);
    const QString faults =
        lineDifferences(area, closedPolygon(points({{0, 0}, {400, 0}, {200, 400}, {0, 400}})),
                        clBlue, kGround, kExact);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

void OutlineTest::singleCornerRaisesRangeErrorBeforeAnyLine()
{
    std::vector<std::string> log;
    const RecordingList y('y', {"5", ""}, log);
    const RecordingList z('z', {"5", ""}, log);
    CanvasImage area(0x808080);
    TRect rc;
    LoescheZeichnung(area.canvas(), rc);

    QString message;
    try {
        drawOutline(area.canvas(), y, z, 0, 0.025, '.');
    } catch (const ERangeError &e) {
        message = QString::fromStdString(e.Message());
    }
    QCOMPARE(message, QStringLiteral("Range check error exception (ERangeError) occured"));
    QVERIFY(log.empty());
    const QString faults = lineDifferences(area, {}, clBlue, kGround, kExact);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    QCOMPARE(area.canvas().Pen.Color, clBlue);
    QCOMPARE(area.canvas().Brush.Color, clWhite);
}

void OutlineTest::unreadableItemKeepsTheEdgesBeforeIt_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("a word") << "abc";
    QTest::newRow("beyond the range of a double") << "1e400";
}

void OutlineTest::unreadableItemKeepsTheEdgesBeforeIt()
{
    QFETCH(QString, item);
    CanvasImage area(kGround);
    QString message;
    try {
        drawOutline(area.canvas(), listOf({"0", "10", item, "0"}), listOf({"0", "0", "10", "10"}),
                    3, 0.025, '.');
    } catch (const EConvertError &e) {
        message = QString::fromStdString(e.Message());
    }
    QCOMPARE(message, "'" + item + "' is not a legal floating point value");
    const QString faults = lineDifferences(area, {{0, 0, 400, 0}}, clBlue, kGround, kExact);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

QTEST_MAIN(OutlineTest)
#include "outline_test.moc"
