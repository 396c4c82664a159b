// SPDX-License-Identifier: GPL-3.0-or-later

// The values window's stress page driven as a user drives it: forces typed with the window's
// decimal comma give the closed-form extremes of σx, a change of a force recomputes without a
// new mesh while a change of the lists does, the picture shows the stress chosen, a force
// that is no number is named, and Exportieren… writes the picture as SVG and PNG.

#include "support/dialog_answers.h"
#include "support/modal_answerer.h"
#include "support/running_window.h"
#include "support/separator_scope.h"
#include "support/stress_page_driving.h"

#include "window/stress_page.h"
#include "window/stress_picture.h"
#include "window/values_window.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace running;
using namespace stress_page;

namespace
{

enum Force { N, Vy, Vz, Mx, My, Mz };

ValuesWindow *openValues()
{
    ValuesWindow *values = ShowValuesWindow(*Form1);
    QSignalSpy updated(values, &ValuesWindow::Updated);
    return updated.wait(kWaitMilliseconds) ? values : nullptr;
}

// The extremes table's row of `symbol`: value, y, z and corner as shown.
struct ShownExtreme {
    QString value, y, z, corner;
};
std::optional<ShownExtreme> shownExtreme(const StressPage *page, const QString &symbol)
{
    const QTableWidget *table = page->Extremes();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 1)->text() == symbol)
            return ShownExtreme{table->item(row, 0)->text(), table->item(row, 2)->text(),
                                table->item(row, 3)->text(), table->item(row, 4)->text()};
    }
    return std::nullopt;
}

double commaNumber(QString text)
{
    bool ok = false;
    const double value = text.replace(',', '.').toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

// The rows of the section in the picture's column at a quarter of its width (which lies in
// the section for a section wider than high): the first and last that are not white.
std::pair<int, int> sectionRows(const QImage &image)
{
    const int x = image.width() / 4;
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != 0xffffffff) {
            if (first < 0)
                first = y;
            last = y;
        }
    }
    return {first, last};
}

QRgb pixelAt(const QImage &image, double share)
{
    const auto [first, last] = sectionRows(image);
    return image.pixel(image.width() / 4, first + static_cast<int>(share * (last - first)));
}

} // namespace

class StressPageTest : public QObject
{
    Q_OBJECT

private slots:
    void sigmaFollowsForcesAndLists();
    void pictureShowsTheStressChosen();
    void shearNeedsTheFiniteElements();
    void forceThatIsNoNumberIsNamed();
    void exportWritesSvgAndPng();
    void pageNotOpenedComputesNothing();
};

// A rectangle 200 x 100 from the origin: A = 20000, Iy = 200 * 100^3 / 12, Iz = 100 * 200^3 /
// 12, Iyz = 0, centroid (100, 50). With the signs of the man page,
//   σx = N / A + My (z - 50) / Iy - Mz (y - 100) / Iz,
// which for N = 1000, My = 2.5e6, Mz = -4e5 is 0.05 + 0.15 (z - 50) + 0.006 (y - 100): the
// largest at corner 3 (200, 100), 8.15, the smallest at corner 1 (0, 0), -8.05.
void StressPageTest::sigmaFollowsForcesAndLists()
{
    SeparatorScope comma(',');
    StartedForm1 started;
    QVERIFY(showActive(started));
    setLists({"0", "200", "200", "0"}, {"0", "0", "100", "100"});
    ValuesWindow *values = openValues();
    QVERIFY(values);
    StressPage *page = openStressPage(values);
    QVERIFY(page);

    QSignalSpy meshes(&values->Computation(), &ValuesComputation::Started);
    QVERIFY(typeForce(values, N, "1000"));
    QVERIFY(typeForce(values, My, "2,5e6"));
    QVERIFY(typeForce(values, Mz, "-400000,0"));
    QVERIFY(page->Message()->isHidden());
    auto closedForm = [](double y, double z, double h) {
        const double A = 200 * h, Iy = 200 * h * h * h / 12, Iz = h * 200.0 * 200 * 200 / 12;
        return 1000 / A + 2.5e6 * (z - h / 2) / Iy + 4e5 * (y - 100) / Iz;
    };
    struct Expected {
        const char *symbol;
        double y, z;
        const char *corner;
    };
    auto check = [&](double h, std::initializer_list<Expected> rows) {
        for (const Expected &row : rows) {
            const auto shown = shownExtreme(page, QString::fromUtf8(row.symbol));
            QVERIFY2(shown, row.symbol);
            const double expected = closedForm(row.y, row.z, h);
            QVERIFY2(std::fabs(commaNumber(shown->value) - expected) <= 1e-13 * std::fabs(expected),
                     qPrintable(shown->value + " for " + QString::number(expected, 'g', 17)));
            QCOMPARE(commaNumber(shown->y), row.y);
            QCOMPARE(commaNumber(shown->z), row.z);
            QCOMPARE(shown->corner, QString(row.corner));
        }
    };
    check(100, {{"\u03c3x,max", 200, 100, "3"}, {"\u03c3x,min", 0, 0, "1"}});
    // Forces alone: the values window never computed anew, so the mesh stayed.
    QCOMPARE(meshes.count(), 0);

    // A change of the lists computes the values and then the stresses anew: 200 x 300.
    QVERIFY(changedAndShown(values, [] {
        setLists({"0", "200", "200", "0"}, {"0", "0", "300", "300"});
    }));
    QVERIFY(meshes.count() >= 1);
    check(300, {{"\u03c3x,max", 200, 300, "3"}, {"\u03c3x,min", 0, 0, "1"}});
    // The shear stresses come with the finite elements, here 0 without Vy, Vz and Mx.
    QCOMPARE(shownExtreme(page, QString::fromUtf8("|\u03c4|max"))->value, QString("0"));
}

// Under My alone the fibres above the centroid are stretched: σx, diverging, is red at the
// top of the picture and blue at its bottom; σv = |σx|, sequential, is yellow at both and
// dark violet in the middle. The choice is the user's, by keyboard.
void StressPageTest::pictureShowsTheStressChosen()
{
    StartedForm1 started;
    QVERIFY(showActive(started));
    setLists({"0", "300", "300", "0"}, {"0", "0", "100", "100"});
    ValuesWindow *values = openValues();
    QVERIFY(values);
    StressPage *page = openStressPage(values);
    QVERIFY(page);
    QVERIFY(typeForce(values, My, "1e6"));
    QCOMPARE(page->Kind()->currentText(), QString::fromUtf8("\u03c3x"));
    const QImage sigma = page->Picture()->Image();
    const QRgb top = pixelAt(sigma, 0.05), bottom = pixelAt(sigma, 0.95);
    QVERIFY2(qRed(top) > qBlue(top) + 60, qPrintable(QString::number(top, 16)));
    QVERIFY2(qBlue(bottom) > qRed(bottom) + 60, qPrintable(QString::number(bottom, 16)));

    page->Kind()->setFocus();
    QTest::keyClick(page->Kind(), Qt::Key_Down);
    QTest::keyClick(page->Kind(), Qt::Key_Down);
    QCOMPARE(page->Kind()->currentText(), QString::fromUtf8("\u03c3v"));
    const QImage mises = page->Picture()->Image();
    QVERIFY(mises != sigma);
    for (const double share : {0.05, 0.95}) {
        const QRgb p = pixelAt(mises, share);
        QVERIFY2(qGreen(p) > 180 && qBlue(p) < 100, qPrintable(QString::number(p, 16)));
    }
    const QRgb middle = pixelAt(mises, 0.5);
    QVERIFY2(qBlue(middle) > qGreen(middle) && qRed(middle) < 100,
             qPrintable(QString::number(middle, 16)));
}

// Torsion of a square 100 x 100 by Mx: τmax = Mx / (0.2082 a^3) by the series for a : b = 1,
// at the middle of a side, so 1 for Mx = 2.082e5; the τ picture differs from σx's.
void StressPageTest::shearNeedsTheFiniteElements()
{
    StartedForm1 started;
    QVERIFY(showActive(started));
    setLists({"0", "100", "100", "0"}, {"0", "0", "100", "100"});
    ValuesWindow *values = openValues();
    QVERIFY(values);
    StressPage *page = openStressPage(values);
    QVERIFY(page);
    QVERIFY(typeForce(values, Mx, "2.082e5"));
    const auto tau = shownExtreme(page, QString::fromUtf8("|\u03c4|max"));
    QVERIFY(tau);
    QVERIFY2(std::fabs(commaNumber(tau->value) - 1) < 0.02, qPrintable(tau->value));
    const double y = commaNumber(tau->y), z = commaNumber(tau->z);
    const double across = std::max(std::fabs(y - 50), std::fabs(z - 50));
    const double along = std::min(std::fabs(y - 50), std::fabs(z - 50));
    QVERIFY2(std::fabs(across - 50) < 1e-9 && along < 5, qPrintable(tau->y + ", " + tau->z));
    const QImage sigma = page->Picture()->Image();
    QTest::keyClick(page->Kind(), Qt::Key_Down);
    QCOMPARE(page->Kind()->currentText(), QString::fromUtf8("\u03c4"));
    QVERIFY(page->Picture()->Image() != sigma);
    QVERIFY(page->ExportButton()->isEnabled());
}

void StressPageTest::forceThatIsNoNumberIsNamed()
{
    SeparatorScope comma(',');
    StartedForm1 started;
    QVERIFY(showActive(started));
    ValuesWindow *values = openValues();
    QVERIFY(values);
    StressPage *page = openStressPage(values);
    QVERIFY(page);
    QVERIFY(typeForce(values, N, "5"));
    QVERIFY(page->Extremes()->rowCount() > 0);
    QVERIFY(typeForce(values, Vz, "1,2,3"));
    QVERIFY(page->Message()->isVisible());
    QCOMPARE(page->Message()->text(), QString::fromUtf8("Vz: „1,2,3“ ist keine Zahl."));
    QCOMPARE(page->Extremes()->rowCount(), 0);
    QVERIFY(!page->ExportButton()->isEnabled());
    // Emptied, the field counts 0 again.
    QVERIFY(typeForce(values, Vz, ""));
    QVERIFY(page->Message()->isHidden());
    QVERIFY(page->Extremes()->rowCount() > 0);
}

void StressPageTest::exportWritesSvgAndPng()
{
    StartedForm1 started;
    QVERIFY(showActive(started));
    ValuesWindow *values = openValues();
    QVERIFY(values);
    StressPage *page = openStressPage(values);
    QVERIFY(page);
    QVERIFY(typeForce(values, Mz, "3e5"));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString svg = folder.filePath("sigma.svg");
    DialogAnswers answers({DialogAnswers::file(svg, "SVG-Bild (*.svg)")});
    QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
    QVERIFY(answers.done());
    QFile written(svg);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    QVERIFY(text.startsWith("<?xml"));
    QVERIFY(text.contains("class=\"band\""));
    QVERIFY(text.contains(QString::fromUtf8("\u03c3x [F/L\u00b2]").toUtf8()));
    // The picture shown is this SVG rendered.
    QCOMPARE(renderedSvg(text.toStdString(), page->Picture()->Image().size()),
             page->Picture()->Image());

    // Without a suffix the chosen type decides; the PNG is the picture at twice its size.
    QTest::keyClick(page->Kind(), Qt::Key_Down);
    answers.then(DialogAnswers::file(folder.filePath("bild"), "PNG-Bild (*.png)"));
    QTest::mouseClick(page->ExportButton(), Qt::LeftButton);
    QVERIFY(answers.done());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{"bild.png", "sigma.svg"}));
    const QImage png(folder.filePath("bild.png"));
    QVERIFY(!png.isNull());
    QCOMPARE(png.width(), 2 * QSvgRenderer(text).defaultSize().width());
    QVERIFY(png.pixel(png.width() / 4, png.height() / 2) != 0xffffffff);
}

// A user who never opens the page: the values window works as before and no stress is
// computed.
void StressPageTest::pageNotOpenedComputesNothing()
{
    StartedForm1 started;
    QVERIFY(showActive(started));
    ValuesWindow *values = ShowValuesWindow(*Form1);
    QSignalSpy computed(&values->Stresses()->Computation(), &StressComputation::Finished);
    QSignalSpy updated(values, &ValuesWindow::Updated);
    QVERIFY(updated.wait(kWaitMilliseconds));
    QSignalSpy again(values, &ValuesWindow::Updated);
    setLists({"0", "10", "0"}, {"0", "0", "10"});
    QVERIFY(again.wait(kWaitMilliseconds));
    settle();
    QCOMPARE(values->Pages()->currentIndex(), 0);
    QCOMPARE(computed.count(), 0);
    QVERIFY(!values->Stresses()->Busy());
}

QTEST_MAIN(StressPageTest)
#include "stress_page_test.moc"
