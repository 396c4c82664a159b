// SPDX-License-Identifier: GPL-3.0-or-later

// The values window on the real main window: its values and symbols are n-eck-werte's for the
// same corners, told in German, a list that makes no section shows n-eck-werte's reason in German
// and marks the place without touching the main window, the computation leaves the main window free
// and gives way to a newer change, and Kopieren and Exportieren… hand on what n-eck-werte writes.

#include "support/dialog_answers.h"
#include "support/list_typing.h"
#include "support/modal_answerer.h"
#include "support/running_window.h"
#include "support/separator_scope.h"

#include "window/values_picture.h"
#include "window/values_window.h"

#include "classlib/handler_boundary.h"
#include "classlib/national.h"
#include "werte/werte_run.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <latch>
#include <sstream>

using namespace running;

namespace
{

constexpr int kWaitMilliseconds = 60'000;

// What n-eck-werte prints for a file with one line "y z" per row; its own exit status must be 0.
std::string werteReport(const QStringList &y, const QStringList &z,
                        const std::vector<std::string> &options, char separator)
{
    std::string text;
    for (qsizetype i = 0; i < y.size(); ++i)
        text += y[i].toStdString() + ' ' + z[i].toStdString() + '\n';
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream err;
    if (runWerte(options, in, out, err, separator) != 0)
        return "n-eck-werte failed: " + err.str();
    return out.str();
}

struct ReportLine {
    QString value, symbol, meaning; // a heading has its text in meaning
    friend bool operator==(const ReportLine &, const ReportLine &) = default;
};

// The lines with what n-eck-werte and the window share: the values and symbols, and where the
// headings stand. The meanings are the window's own German words.
QList<ReportLine> withoutMeanings(QList<ReportLine> lines)
{
    for (ReportLine &line : lines)
        line.meaning.clear();
    return lines;
}

// n-eck-werte's first line, "<n> corners, counter-clockwise", as the window says it.
QString germanSummary(const std::string &report)
{
    const QString first = QString::fromStdString(report).section('\n', 0, 0);
    const QString corners = first.section(' ', 0, 0);
    return corners + " Ecken, " +
           (first.endsWith("counter-clockwise") ? "gegen den Uhrzeigersinn" : "im Uhrzeigersinn");
}

// The text report's lines "<symbol> = <value>  <meaning>" and its headings "...:", in order,
// after its first line and the blank line after it.
QList<ReportLine> reportLines(const std::string &report)
{
    QList<ReportLine> lines;
    const QStringList all = QString::fromStdString(report).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < all.size(); ++i) {
        const QString &line = all[i];
        if (line.endsWith(':')) {
            lines.push_back({{}, {}, line});
            continue;
        }
        const qsizetype equals = line.indexOf(" = ");
        const QString rest = line.mid(equals + 3).trimmed();
        const qsizetype gap = rest.indexOf("  ");
        lines.push_back({rest.left(gap), line.left(equals).trimmed(), rest.mid(gap).trimmed()});
    }
    return lines;
}

QList<ReportLine> tableLines(const QTableWidget &table)
{
    QList<ReportLine> lines;
    auto text = [&](int row, int column) {
        const QTableWidgetItem *item = table.item(row, column);
        return item ? item->text() : QString();
    };
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.columnSpan(row, 0) == 3)
            lines.push_back({{}, {}, text(row, 0)});
        else
            lines.push_back({text(row, 0), text(row, 1), text(row, 2)});
    }
    return lines;
}

// Opens the values window and waits for its first values.
ValuesWindow *openValues()
{
    ValuesWindow *values = ShowValuesWindow(*Form1);
    QSignalSpy updated(values, &ValuesWindow::Updated);
    if (!updated.wait(kWaitMilliseconds))
        return nullptr;
    return values;
}

bool changedAndUpdated(ValuesWindow *values, const std::function<void()> &change)
{
    QSignalSpy updated(values, &ValuesWindow::Updated);
    change();
    return updated.wait(kWaitMilliseconds);
}

QList<QPoint> pixelsOf(const QImage &image, QRgb colour)
{
    QList<QPoint> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                found << QPoint(x, y);
    return found;
}

QPointF middleOf(const QList<QPoint> &pixels)
{
    QPointF sum;
    for (const QPoint &p : pixels)
        sum += p;
    return pixels.isEmpty() ? QPointF(-1, -1) : sum / static_cast<qreal>(pixels.size());
}

// Everything of the main window a refresh or a run could change.
struct MainWindowState {
    QMap<QString, QString> labels;
    QImage picture;
    QStringList y, z;
};

MainWindowState mainWindowState()
{
    return {captions(), area().Image().copy(), itemsOf(Form1->EditListBox1),
            itemsOf(Form1->EditListBox2)};
}

QString contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("none");
}

} // namespace

class ValuesWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreThoseOfNEckWerte_data();
    void valuesAreThoseOfNEckWerte();
    void pictureShowsCentroidAndAxes();
    void listsWithoutASectionShowTheReason_data();
    void listsWithoutASectionShowTheReason();
    void followsEditsAndBerechnen();
    void fullListsLeaveTheMainWindowFree();
    void exactValuesComeBeforeTheFiniteElements();
    void copyAndExportGiveNEckWertesTexts();
};

void ValuesWindowTest::valuesAreThoseOfNEckWerte_data()
{
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QStringList>("z");

    QTest::newRow("design hexagon") << designY << designZ;
    QTest::newRow("rectangle, clockwise")
        << QStringList{"0", "0", "200", "200"} << QStringList{"0", "100", "100", "0"};
    QTest::newRow("L section") << QStringList{"0", "80", "80", "10", "10", "0"}
                               << QStringList{"0", "0", "10", "10", "120", "120"};
    QTest::newRow("far from the origin, decimals")
        << QStringList{"100000.25", "100003.5", "100001.125"}
        << QStringList{"-50000.5", "-49999", "-49996.75"};
    QTest::newRow("closed by a repeated corner")
        << QStringList{"0", "30", "0", "0"} << QStringList{"0", "0", "40", "0"};
    // Beyond 20,000 corners the automatic mesh leaves the torsion values out, with a note.
    QStringList manyY, manyZ;
    for (int i = 0; i < 20'001; ++i) {
        const double angle = 2 * M_PI * i / 20'001;
        manyY << QString::number(1000 * std::cos(angle), 'f', 4);
        manyZ << QString::number(1000 * std::sin(angle), 'f', 4);
    }
    QTest::newRow("20,001 corners") << manyY << manyZ;
}

void ValuesWindowTest::valuesAreThoseOfNEckWerte()
{
    QFETCH(QStringList, y);
    QFETCH(QStringList, z);

    StartedForm1 started;
    QVERIFY(showActive(started));
    setLists(y, z);
    ValuesWindow *values = openValues();
    QVERIFY(values);

    const std::string report = werteReport(y, z, {}, '.');
    const QList<ReportLine> expected = reportLines(report);
    QVERIFY(expected.size() >= 20);
    const QList<ReportLine> shown = tableLines(*values->Table());
    QCOMPARE(withoutMeanings(shown), withoutMeanings(expected));
    for (const ReportLine &line : shown)
        QVERIFY2(!line.meaning.isEmpty(), qPrintable(line.symbol));
    QCOMPARE(values->Summary()->text(), germanSummary(report));
    QVERIFY(values->Message()->isHidden());
    const bool repeated = y.front() == y.back() && z.front() == z.back();
    QCOMPARE(values->Note()->text().contains(
                 "Zeile 4: Hinweis: die letzte Ecke wiederholt die erste und bleibt weg"),
             repeated);
    QCOMPARE(values->Note()->text().contains(
                 "Hinweis: keine Torsionswerte bei mehr als 20000 Ecken; n-eck-werte --mesh GRÖSSE "
                 "berechnet sie"),
             y.size() > 20'000);
}

void ValuesWindowTest::pictureShowsCentroidAndAxes()
{
    StartedForm1 started;
    QVERIFY(showActive(started));
    // 200 by 100: the picture is 680 by 380 units with its margin of 40 and fits the 320
    // square at 8/17, centred, so the centroid (100, 50) lies at its middle, (160, 160). The
    // wider side makes Iz the larger moment: the eta axis is upright, the zeta axis level.
    setLists({"0", "200", "200", "0"}, {"0", "0", "100", "100"});
    ValuesWindow *values = openValues();
    QVERIFY(values);
    const QImage picture = values->Picture()->Image();
    const QList<QPoint> red = pixelsOf(picture, 0xffff0000);
    QVERIFY(!red.isEmpty());
    const QPointF centre = middleOf(red);
    QVERIFY2(std::abs(centre.x() - 160) < 1 && std::abs(centre.y() - 160) < 1,
             qPrintable(QString("centroid at (%1, %2)").arg(centre.x()).arg(centre.y())));
    // The axes are black lines thinner than a pixel at this scale: grey where they pass, darker
    // than the light blue section and the white ground, and not the blue of the outline.
    auto dark = [&](int x, int y) {
        const QRgb p = picture.pixel(x, y);
        return qGray(p) < 200 && qBlue(p) - qRed(p) < 100;
    };
    int upright = 0, level = 0;
    for (int t = 0; t < ValuesPicture::Side; ++t) {
        upright += dark(159, t) || dark(160, t) || dark(161, t) ? 1 : 0;
        level += dark(t, 159) || dark(t, 160) || dark(t, 161) ? 1 : 0;
    }
    // Dashed lines across the whole picture: more than a third of each is dark.
    QVERIFY2(upright > 100 && level > 100, qPrintable(QString("%1 %2").arg(upright).arg(level)));
    // Blue outline of the section: its top edge at z 100, 23.5 units below the top.
    int blue = 0;
    for (int x = 0; x < ValuesPicture::Side; ++x)
        for (int y = 88; y <= 92; ++y)
            blue += qBlue(picture.pixel(x, y)) - qRed(picture.pixel(x, y)) > 60 ? 1 : 0;
    QVERIFY2(blue > 200, qPrintable(QString::number(blue)));
}

void ValuesWindowTest::listsWithoutASectionShowTheReason_data()
{
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QStringList>("z");
    QTest::addColumn<QString>("message");
    // Where the picture marks the place in red, or (-1, -1) when it marks none.
    QTest::addColumn<QPoint>("mark");

    QStringList abc = designY;
    abc[2] = "1x";
    QTest::newRow("a text that is no number")
        << abc << designZ << "Zeile 3: „1x“ ist keine Zahl" << QPoint(-1, -1);
    QStringList empty = designZ;
    empty[4] = "";
    QTest::newRow("an empty item")
        << designY << empty << "Zeile 5: „“ ist keine Zahl" << QPoint(-1, -1);
    QTest::newRow("a row that the z list lacks")
        << designY << designZ.mid(0, 5) << "Zeile 6: nur eine Zahl; eine Ecke braucht y und z"
        << QPoint(-1, -1);
    // The bow tie 0..100 fills the square picture less its margins of 320 / 17; its two edges
    // cross at (50, 50), the picture's middle.
    QTest::newRow("an outline that crosses itself")
        << QStringList{"0", "100", "100", "0"} << QStringList{"0", "100", "0", "100"}
        << "der Umriss schneidet sich selbst: die Kante von Ecke 1 (Zeile 1) zu Ecke 2 (Zeile 2) "
           "und die Kante von Ecke 3 (Zeile 3) zu Ecke 4 (Zeile 4) treffen sich in (50, 50)"
        << QPoint(160, 160);
    // Corner 3 repeats corner 2 at (100, 0): the right end of the bottom edge of a 0..100 square.
    QTest::newRow("a corner twice")
        << QStringList{"0", "100", "100", "100", "0"} << QStringList{"0", "0", "0", "100", "100"}
        << "Zeile 3: Ecke 3 ist derselbe Punkt wie Ecke 2 (Zeile 2)" << QPoint(301, 301);
    QTest::newRow("two corners") << QStringList{"0", "1"} << QStringList{"0", "1"}
                                 << "nur 2 Ecken; ein Querschnitt braucht mindestens 3"
                                 << QPoint(-1, -1);
    QTest::newRow("on one line") << QStringList{"0", "1", "2"} << QStringList{"0", "1", "2"}
                                 << "die Fläche ist null: alle 3 Ecken liegen auf einer Geraden"
                                 << QPoint(-1, -1);
    QTest::newRow("beyond the range of a double")
        << QStringList{"0", "1e300", "0"} << QStringList{"0", "0", "1e300"}
        << "die Werte des Querschnitts liegen außerhalb des Zahlenbereichs (double)"
        << QPoint(-1, -1);
}

// The lists change as a paste or a file would change them, without a refresh of the main
// window, which would itself report a text that is no number.
void ValuesWindowTest::listsWithoutASectionShowTheReason()
{
    QFETCH(QStringList, y);
    QFETCH(QStringList, z);
    QFETCH(QString, message);
    QFETCH(QPoint, mark);

    StartedForm1 started;
    QVERIFY(showActive(started));
    clickBerechnen();
    ValuesWindow *values = openValues();
    QVERIFY(values);
    QVERIFY(values->Table()->rowCount() > 0);

    std::vector<CaughtError> shown;
    const ExceptionDisplay previous =
        SetExceptionDisplay([&](const CaughtError &error) { shown.push_back(error); });
    ModalAnswerer boxes(QStringList{});
    const MainWindowState before = mainWindowState();
    QVERIFY(changedAndUpdated(values, [&] {
        setItems(Form1->EditListBox1, y);
        setItems(Form1->EditListBox2, z);
    }));
    QTest::qWait(50);
    SetExceptionDisplay(previous);

    QCOMPARE(values->Message()->text(), message);
    QVERIFY(values->Message()->isVisible());
    QCOMPARE(values->Table()->rowCount(), 0);
    QVERIFY(!values->CopyButton()->isEnabled());
    QVERIFY(!values->ExportButton()->isEnabled());
    QCOMPARE(shown.size(), std::size_t{0});
    QCOMPARE(boxes.shown.size(), 0);
    MainWindowState after = mainWindowState();
    QCOMPARE(after.labels, before.labels);
    QVERIFY(after.picture == before.picture);

    const QList<QPoint> red = pixelsOf(values->Picture()->Image(), kPictureFault);
    if (mark.x() < 0) {
        QVERIFY(red.isEmpty());
    } else {
        const QPointF at = middleOf(red);
        QVERIFY2(std::abs(at.x() - mark.x()) < 2 && std::abs(at.y() - mark.y()) < 2,
                 qPrintable(QString("marked at (%1, %2)").arg(at.x()).arg(at.y())));
        QVERIFY(!pixelsOf(values->Picture()->Image(), kPictureOutline).isEmpty());
    }

    // Mended, the values are back.
    QVERIFY(changedAndUpdated(values, [] { setLists(designY, designZ); }));
    QVERIFY(values->Message()->isHidden());
    QCOMPARE(values->Table()->item(0, 0)->text(), QString("11250"));
}

void ValuesWindowTest::followsEditsAndBerechnen()
{
    StartedForm1 started;
    QVERIFY(showActive(started));
    ValuesWindow *values = openValues();
    QVERIFY(values);
    QCOMPARE(values->Table()->item(0, 0)->text(), QString("11250"));

    // Typed like a user: the corner (150, 150) becomes (150, 100), which cuts 1250 off the area.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(changedAndUpdated(values, [] { typeInto(Form1->EditListBox2, 3, "100"); }));
    QCOMPARE(values->Table()->item(0, 0)->text(), QString("10000"));

    QSignalSpy updated(values, &ValuesWindow::Updated);
    clickBerechnen();
    QVERIFY(updated.wait(kWaitMilliseconds));
    QCOMPARE(values->Table()->item(0, 0)->text(), QString("10000"));
    QCOMPARE(Form1->Label2->Caption(), std::string("A=10000"));
}

// 65,536 corners: the first computation is held on its thread while the main window is used;
// a press of "Berechnen" in the meantime cancels it and brings the one values shown.
void ValuesWindowTest::fullListsLeaveTheMainWindowFree()
{
    StartedForm1 started;
    QVERIFY(showActive(started));
    ValuesWindow *values = openValues();
    QVERIFY(values);

    QStringList y, z;
    for (int i = 0; i < 65'536; ++i) {
        const double angle = 2 * M_PI * i / 65'536;
        y << QString::number(100 + 100 * std::cos(angle), 'f', 4);
        z << QString::number(100 + 100 * std::sin(angle), 'f', 4);
    }
    // Shared with the computations, which may outlive the test's own variables; however the
    // test ends, the held one goes on, so that the window can close.
    const auto release = std::make_shared<std::latch>(1);
    const std::unique_ptr<std::latch, void (*)(std::latch *)> releaseAtEnd(
        release.get(), [](std::latch *latch) {
            if (!latch->try_wait())
                latch->count_down();
        });
    std::atomic<int> computations = 0;
    std::stop_token first;
    std::atomic<bool> firstTaken = false;
    values->Computation().BeforeWork = [&, release](std::stop_token stop) {
        if (computations++ == 0) {
            first = stop;
            firstTaken = true;
            release->wait();
        }
    };
    QSignalSpy updated(values, &ValuesWindow::Updated);
    setLists(y, z);
    QTRY_VERIFY(firstTaken.load());
    QVERIFY(values->Progress()->isVisible());

    clickBerechnen();
    QCOMPARE(QString::fromStdString(Form1->Label8->Caption()), QString("Iyz= 65536"));
    QVERIFY(Form1->Label2->Caption().starts_with("A=31415"));
    QTRY_VERIFY(first.stop_requested());
    QCOMPARE(updated.size(), 0);
    release->count_down();
    QVERIFY(updated.wait(kWaitMilliseconds));
    QTest::qWait(100);
    QCOMPARE(updated.size(), 1);
    QCOMPARE(computations.load(), 2);
    QVERIFY(values->Progress()->isHidden());
    QCOMPARE(values->Summary()->text(), QString("65536 Ecken, gegen den Uhrzeigersinn"));
    QVERIFY(values->Table()->item(0, 0)->text().startsWith("31415"));
    values->Computation().BeforeWork = {};
}

// The exact values show as soon as they are known, with a note that the finite elements are
// still at work, and without them nothing can be exported; the torsion values follow. A mesh
// that takes long (a sliver, say) thus never leaves the window without A and the centroid.
void ValuesWindowTest::exactValuesComeBeforeTheFiniteElements()
{
    StartedForm1 started;
    QVERIFY(showActive(started));
    ValuesWindow *values = openValues();
    QVERIFY(values);
    const QStringList y{"0", "40", "40", "0"};
    const QStringList z{"0", "0", "10", "10"};
    QList<ReportLine> expected;
    for (const ReportLine &line : reportLines(werteReport(y, z, {}, '.')))
        expected << line;
    const auto isTorsion = [](const ReportLine &line) { return line.symbol == "IT"; };
    QVERIFY(std::any_of(expected.begin(), expected.end(), isTorsion));

    const auto release = std::make_shared<std::latch>(1);
    const std::unique_ptr<std::latch, void (*)(std::latch *)> releaseAtEnd(
        release.get(), [](std::latch *latch) {
            if (!latch->try_wait())
                latch->count_down();
        });
    values->Computation().BeforeTorsion = [release](std::stop_token) { release->wait(); };
    QSignalSpy updated(values, &ValuesWindow::Updated);
    setLists(y, z);
    QTRY_COMPARE_WITH_TIMEOUT(values->Table()->item(0, 0) ? values->Table()->item(0, 0)->text()
                                                          : QString(),
                              QString("400"), kWaitMilliseconds);
    const QList<ReportLine> early = tableLines(*values->Table());
    QVERIFY(std::none_of(early.begin(), early.end(), isTorsion));
    QCOMPARE(withoutMeanings(early), withoutMeanings(expected.mid(0, early.size())));
    QVERIFY(values->Note()->isVisible());
    QCOMPARE(values->Note()->text(),
             QString::fromUtf8("Torsion und Schub (finite Elemente) werden noch berechnet …"));
    QVERIFY(values->Progress()->isVisible());
    QVERIFY(!values->ExportButton()->isEnabled());
    QCOMPARE(updated.size(), 0);

    release->count_down();
    QVERIFY(updated.wait(kWaitMilliseconds));
    values->Computation().BeforeTorsion = {};
    QCOMPARE(withoutMeanings(tableLines(*values->Table())), withoutMeanings(expected));
    QVERIFY(values->Note()->isHidden());
    QVERIFY(values->Progress()->isHidden());
    QVERIFY(values->ExportButton()->isEnabled());
}

void ValuesWindowTest::copyAndExportGiveNEckWertesTexts()
{
    // A decimal comma, as the values window takes it from the window.
    SeparatorScope comma(',');
    StartedForm1 started;
    QVERIFY(showActive(started));
    ValuesWindow *values = openValues();
    QVERIFY(values);

    QString expected;
    for (const ReportLine &line : reportLines(werteReport(designY, designZ, {}, ',')))
        if (!line.symbol.isEmpty())
            expected += line.symbol + '\t' + line.value + '\n';
    QVERIFY(expected.startsWith("A\t11250\nys\t66,66666666666667\nzs\t59,25925925925926\n"));

    QGuiApplication::clipboard()->clear();
    values->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(values));
    QTest::keyClick(values->Table(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(values->CopyButton(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString csv = folder.filePath("werte.csv");
    DialogAnswers answers({DialogAnswers::file(csv, "CSV-Datei (*.csv)")});
    QTest::mouseClick(values->ExportButton(), Qt::LeftButton);
    QVERIFY(answers.done());
    QCOMPARE(contentOf(csv),
             QString::fromStdString(werteReport(designY, designZ, {"--format", "csv"}, ',')));
    // Without a suffix the chosen filter decides.
    const QString json = folder.filePath("tabelle");
    answers.then(DialogAnswers::file(json, "JSON-Datei (*.json)"));
    QTest::mouseClick(values->ExportButton(), Qt::LeftButton);
    QVERIFY(answers.done());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             (QStringList{"tabelle.json", "werte.csv"}));
    QCOMPARE(contentOf(json + ".json"),
             QString::fromStdString(werteReport(designY, designZ, {"--format", "json"}, ',')));
}

QTEST_MAIN(ValuesWindowTest)
#include "values_window_test.moc"
