// SPDX-License-Identifier: GPL-3.0-or-later

// "Datei → Neu aus Profil…" played by the test as a user: the menu opened with its keys, the
// kind chosen, dimensions typed, OK pressed, and the lists read back. Every dialog is answered
// by DialogAnswers, which rejects one it has no step for, so none is left waiting.

#include "support/dialog_answers.h"
#include "support/framed_window.h"
#include "support/number_reading.h"
#include "support/running_window.h"
#include "support/separator_scope.h"
#include "support/shape_dialog_answers.h"

#include "window/form1_frame.h"
#include "window/menu_bar.h"

#include "classlib/national.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <charconv>
#include <cmath>
#include <memory>

using namespace running;

namespace
{

const QString kTitle = QStringLiteral("Velmaro v0.1ß");

// Datei → Neu aus Profil… with the keys: Alt+D opens the menu, P its command.
void openShapeDialog(const FramedWindow &window)
{
    // A desktop gives the window its activation back when a dialog goes; the headless
    // platform leaves no window active.
    if (!window.frame->isActiveWindow()) {
        window.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.frame.get()));
    }
    QTest::keyClick(window.frame.get(), Qt::Key_D, Qt::AltModifier);
    QMenu *file = window.frame->Menus()->FindMenu(QStringLiteral("&Datei"));
    QVERIFY(QTest::qWaitFor([file] { return file->isVisible(); }, 2000));
    QTest::keyClick(file, Qt::Key_P);
}

} // namespace

class ShapeDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void okFillsTheListsWithTheCornersAndTheFilletsAsChords();
    void impossibleDimensionShowsTheMessageAndTheDialogStays();
    void hollowSectionIsRefusedWithThePointerToNEckWerte();
    void unsavedChangesAreAskedAboutFirst();
};

void ShapeDialogTest::okFillsTheListsWithTheCornersAndTheFilletsAsChords()
{
    FramedWindow window;
    QVERIFY(window.shown);
    SeparatorScope national(',');
    const QStringList designY = itemsOf(Form1->EditListBox1);
    const qsizetype messages = window.started.answerer.shown.size();
    QStringList shownTexts;
    int previewPixels = 0;
    DialogAnswers answers({[&](QDialog *dialog) {
        ShapeDialog *shape = shape_dialog::of(dialog);
        QVERIFY(shape);
        QCOMPARE(shape->windowTitle(), QStringLiteral("Neu aus Profil"));
        QVERIFY(shape_dialog::chooseKind(shape, "I-Profil"));
        // The example shown is an IPE 300, in the window's separator.
        for (const char *key : {"h", "b", "tw", "tf", "r"})
            shownTexts << shape_dialog::field(shape, key)->text();
        // An IPE 200, typed over it.
        QVERIFY(shape_dialog::typeDimension(shape, "h", "200"));
        QVERIFY(shape_dialog::typeDimension(shape, "b", "100"));
        QVERIFY(shape_dialog::typeDimension(shape, "tw", "5,6"));
        QVERIFY(shape_dialog::typeDimension(shape, "tf", "8,5"));
        QVERIFY(shape_dialog::typeDimension(shape, "r", "12"));
        QCOMPARE(shape_dialog::problem(shape), QString());
        const QImage preview = shape->findChild<ShapePreview *>()->grab().toImage().convertToFormat(
            QImage::Format_RGB32);
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                previewPixels += preview.pixel(x, y) == qRgb(0xcf, 0xdc, 0xff);
        QVERIFY(shape_dialog::press(shape, "OK"));
    }});
    openShapeDialog(window);
    QVERIFY(answers.done());
    QCOMPARE(answers.seen.size(), 1);
    QCOMPARE(shownTexts, (QStringList{"300", "150", "7,1", "10,7", "15"}));
    // The IPE 200's web and flanges fill some thousands of the preview's pixels.
    QVERIFY2(previewPixels > 2000, qPrintable(QString::number(previewPixels)));

    QStringList y = itemsOf(Form1->EditListBox1);
    QStringList z = itemsOf(Form1->EditListBox2);
    QCOMPARE(y.takeLast(), QString());
    QCOMPARE(z.takeLast(), QString());
    QCOMPARE(y.size(), z.size());
    // The bottom flange's corners, in order, then the first fillet from the flange's underside
    // up the web: a quarter circle of radius 12 about (2.8 + 12, -91.5 + 12).
    QStringList start;
    for (const int i : {0, 1, 2, 3})
        start << y[i] + " " + z[i];
    QCOMPARE(start, (QStringList{"-50 -100", "50 -100", "50 -91,5", "14,8 -91,5"}));
    const double tolerance = 200 / 1e6;
    int onFillet = 0;
    for (qsizetype i = 3; i + 1 < y.size(); ++i) {
        const double y0 = numberOf(y[i]), z0 = numberOf(z[i]);
        const double y1 = numberOf(y[i + 1]), z1 = numberOf(z[i + 1]);
        if (y1 == 2.8 && z1 == -79.5)
            break;
        QVERIFY2(std::abs(std::hypot(y1 - 14.8, z1 + 79.5) - 12) < 1e-12, qPrintable(y[i + 1]));
        const double offset = 12 - std::hypot((y0 + y1) / 2 - 14.8, (z0 + z1) / 2 + 79.5);
        QVERIFY2(offset > 0 && offset <= tolerance, qPrintable(QString::number(offset)));
        ++onFillet;
    }
    QVERIFY2(onFillet > 20, qPrintable(QString::number(onFillet)));
    // Every other row is a corner of the flanges or lies on one of the four fillets.
    qsizetype onFillets = 0;
    for (qsizetype i = 0; i < y.size(); ++i) {
        const double py = std::abs(numberOf(y[i])), pz = std::abs(numberOf(z[i]));
        onFillets += std::abs(std::hypot(py - 14.8, pz - 79.5) - 12) < 1e-12;
    }
    QCOMPARE(onFillets, y.size() - 8);

    // The refresh read every text as a number, and the window took no file.
    QCOMPARE(window.started.answerer.shown.size(), messages);
    QCOMPARE(window.frame->windowTitle(), kTitle);
    QVERIFY(window.command("&Rückgängig: Neu aus Profil i:h=200,b=100,tw=5.6,tf=8.5,r=12"));
    // One step: one undo brings the lists back.
    window.frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.frame.get()));
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window.frame.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(itemsOf(Form1->EditListBox1), designY);
}

void ShapeDialogTest::impossibleDimensionShowsTheMessageAndTheDialogStays()
{
    FramedWindow window;
    QVERIFY(window.shown);
    SeparatorScope national(',');
    const QStringList designY = itemsOf(Form1->EditListBox1);
    QString shownProblem;
    bool stayed = false;
    DialogAnswers answers;
    answers.then([&](QDialog *dialog) {
        ShapeDialog *shape = shape_dialog::of(dialog);
        QVERIFY(shape);
        QVERIFY(shape_dialog::chooseKind(shape, "I-Profil"));
        QVERIFY(shape_dialog::typeDimension(shape, "r", "80"));
        shownProblem = shape_dialog::problem(shape);
        // The message box comes and is answered by the next step; the dialog stays.
        QVERIFY(shape_dialog::press(shape, "OK"));
        stayed = shape->isVisible();
        QVERIFY(shape_dialog::typeDimension(shape, "r", "1,5e1"));
        QCOMPARE(shape_dialog::problem(shape), QString());
        QVERIFY(shape_dialog::press(shape, "OK"));
    });
    answers.then(DialogAnswers::button("OK"));
    openShapeDialog(window);
    QVERIFY(answers.done());
    const QString message =
        QStringLiteral("r = 80 ist zu groß: r muss kleiner sein als (b - tw) / 2 = 71,45.");
    QCOMPARE(shownProblem, message);
    QCOMPARE(answers.seen.size(), 2);
    QCOMPARE(answers.seen.last(), "QMessageBox: Neu aus Profil: " + message);
    QVERIFY(stayed);
    // The IPE 300 went in after all.
    QCOMPARE(itemsOf(Form1->EditListBox1).mid(0, 4), (QStringList{"-75", "75", "75", "18,55"}));
    QVERIFY(itemsOf(Form1->EditListBox1) != designY);
}

void ShapeDialogTest::hollowSectionIsRefusedWithThePointerToNEckWerte()
{
    FramedWindow window;
    QVERIFY(window.shown);
    const QStringList designY = itemsOf(Form1->EditListBox1);
    const QStringList designZ = itemsOf(Form1->EditListBox2);
    QStringList problems;
    DialogAnswers answers;
    answers.then([&](QDialog *dialog) {
        ShapeDialog *shape = shape_dialog::of(dialog);
        QVERIFY(shape);
        QVERIFY(shape_dialog::chooseKind(shape, "Rohr (Kreishohlprofil)"));
        QVERIFY(shape_dialog::typeDimension(shape, "t", "x"));
        problems << shape_dialog::problem(shape);
        QVERIFY(shape_dialog::typeDimension(shape, "t", ""));
        problems << shape_dialog::problem(shape);
        QVERIFY(shape_dialog::typeDimension(shape, "t", "7.1"));
        problems << shape_dialog::problem(shape);
        QVERIFY(shape_dialog::press(shape, "OK"));
        QVERIFY(shape->isVisible());
        QVERIFY(shape_dialog::press(shape, "Abbrechen"));
    });
    answers.then(DialogAnswers::button("OK"));
    openShapeDialog(window);
    QVERIFY(answers.done());
    QCOMPARE(problems, (QStringList{"„x“ ist keine Zahl (t).", "Das Feld t ist leer.", ""}));
    QCOMPARE(answers.seen.last(),
             QStringLiteral("QMessageBox: Neu aus Profil: Das Profil enthält 2 Umrisse, davon 1 "
                            "Loch; das Fenster rechnet mit einem Umriss, n-eck-werte berechnet "
                            "es: n-eck-werte --shape rohr:d=168.3,t=7.1"));
    QCOMPARE(itemsOf(Form1->EditListBox1), designY);
    QCOMPARE(itemsOf(Form1->EditListBox2), designZ);
    QVERIFY(!window.command("&Rückgängig")->isEnabled());
}

// The shape replaces the lists as Neu does: unsaved changes of a file are asked about first, and
// the shape then belongs to no file, unsaved.
void ShapeDialogTest::unsavedChangesAreAskedAboutFirst()
{
    QTemporaryDir files;
    const QString file = files.filePath("vorher.txt");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("0\t0\n10\t0\n10\t10\n");
    }
    FramedWindow window;
    QVERIFY(window.shown);
    window.frame->OpenFile(file);
    window.frame->Document().SetLists({{"0", "20", "10"}, {"0", "0", "10"}});
    QCOMPARE(window.frame->windowTitle(), kTitle + " – vorher.txt*");

    {
        // An answerer of its own, which goes before the next: one without steps rejects.
        DialogAnswers keep({DialogAnswers::button("&Abbrechen")});
        openShapeDialog(window);
        QVERIFY(keep.done());
        QCOMPARE(keep.seen, QStringList{"QMessageBox: " + kTitle + ": Änderungen speichern?"});
        QCOMPARE(itemsOf(Form1->EditListBox1), (QStringList{"0", "20", "10", ""}));
    }

    DialogAnswers discard({DialogAnswers::button("&Verwerfen"), [](QDialog *dialog) {
                               ShapeDialog *shape = shape_dialog::of(dialog);
                               QVERIFY(shape);
                               QVERIFY(shape_dialog::chooseKind(shape, "Rechteck"));
                               QVERIFY(shape_dialog::press(shape, "OK"));
                           }});
    openShapeDialog(window);
    QVERIFY(discard.done());
    QCOMPARE(itemsOf(Form1->EditListBox1), (QStringList{"-100", "100", "100", "-100", ""}));
    QCOMPARE(itemsOf(Form1->EditListBox2), (QStringList{"-50", "-50", "50", "50", ""}));
    QCOMPARE(window.frame->Document().FilePath(), QString());
    QVERIFY(window.frame->Document().IsModified());
    QCOMPARE(window.frame->windowTitle(), kTitle);
}

int main(int argc, char *argv[])
{
    // The settings of this test, never the user's.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath("cache")));
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    ShapeDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shape_dialog_test.moc"
