// SPDX-License-Identifier: GPL-3.0-or-later

// "Bild exportieren" on the running window: the SVG is the drawing in lines and texts (one path
// through the outline's corners in order, the centroid's marker while the picture shows it, the
// axes' numbers as text), and the dialog proposes the document's name with the chosen format's
// ending; the PNG holds the picture's own pixels.

#include "support/dialog_answers.h"
#include "support/framed_window.h"
#include "support/running_window.h"

#include "drawing/drawing_area.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace running;

namespace
{

const QString kSvgFilter = QStringLiteral("SVG-Bild (*.svg)");

// A drawing position in the SVG: the centre of its pixel, y down from the area's top row 400.
QPointF svgPlace(QPointF drawing)
{
    return QPointF(drawing.x() + 0.5, 400.5 - drawing.y());
}

struct SvgContent {
    bool parsed = false;
    QString error;
    QStringList paths;            // the d of every path
    QMap<QString, QString> texts; // by id
    QList<QRectF> markerRects;    // the rectangles inside the group "centroid"
    QList<QLineF> markerLines;    // and its lines
    int rects = 0;                // every rect of the document
};

SvgContent readSvg(const QString &path)
{
    SvgContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        content.error = file.errorString();
        return content;
    }
    QXmlStreamReader xml(&file);
    int inMarker = 0;
    const auto number = [&xml](const char *name) {
        return xml.attributes().value(QLatin1String(name)).toDouble();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && inMarker > 0)
            --inMarker;
        if (!xml.isStartElement())
            continue;
        if (inMarker > 0)
            ++inMarker;
        const QStringView name = xml.name();
        const QString id = xml.attributes().value(QStringLiteral("id")).toString();
        if (name == QStringLiteral("g") && id == QStringLiteral("centroid"))
            inMarker = 1;
        else if (name == QStringLiteral("path"))
            content.paths << xml.attributes().value(QStringLiteral("d")).toString();
        else if (name == QStringLiteral("rect") && inMarker > 0)
            content.markerRects << QRectF(number("x"), number("y"), number("width"),
                                          number("height"));
        else if (name == QStringLiteral("line") && inMarker > 0)
            content.markerLines << QLineF(number("x1"), number("y1"), number("x2"), number("y2"));
        else if (name == QStringLiteral("text"))
            content.texts[id] = xml.readElementText();
        if (name == QStringLiteral("rect"))
            ++content.rects;
    }
    content.parsed = !xml.hasError();
    content.error = xml.errorString();
    return content;
}

// The corners of a path "M x y L x y … Z"; a path with any other command gives none.
QList<QPointF> pathCorners(const QString &d, bool &closed)
{
    QList<QPointF> corners;
    const QStringList parts = d.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    closed = !parts.isEmpty() && parts.last() == QStringLiteral("Z");
    for (qsizetype i = 0; i + 2 < parts.size(); i += 3) {
        if (parts[i] != (i == 0 ? QStringLiteral("M") : QStringLiteral("L")))
            return {};
        corners << QPointF(parts[i + 1].toDouble(), parts[i + 2].toDouble());
    }
    return corners;
}

// Exports through the menu, answering the dialog with `path` in the format of `filter`.
bool exported(const FramedWindow &window, const QString &path, const QString &filter = {})
{
    DialogAnswers answers({DialogAnswers::file(path, filter)});
    window.command("Bild e&xportieren…")->trigger();
    return answers.done() && QFile::exists(path);
}

} // namespace

class PictureExportTest : public QObject
{
    Q_OBJECT

private slots:
    void svgIsTheDrawingInLines();
    void proposedNameFollowsDocumentAndFormat_data();
    void proposedNameFollowsDocumentAndFormat();
};

void PictureExportTest::svgIsTheDrawingInLines()
{
    FramedWindow window;
    QVERIFY(window.shown);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    clickBerechnen();
    settle();

    const QString svg = folder.filePath("bild.svg");
    QVERIFY(exported(window, svg));
    SvgContent content = readSvg(svg);
    QVERIFY2(content.parsed, qPrintable(content.error));
    // One path, through the design's corners in their order, closed.
    QCOMPARE(content.paths.size(), 1);
    bool closed = false;
    QList<QPointF> expected;
    for (const QPointF &corner : designCorners)
        expected << svgPlace(corner);
    QCOMPARE(pathCorners(content.paths.first(), closed), expected);
    QVERIFY(closed);
    // The marker: its 2 by 2 square around the centroid's pixel and the two leader lines from
    // the axes (drawing rows and columns 0) to it.
    const QPointF centre = svgPlace(QPointF(designCentroid.first, designCentroid.second));
    QCOMPARE(content.markerRects, (QList<QRectF>{QRectF(centre - QPointF(1, 1), QSizeF(2, 2))}));
    QCOMPARE(content.markerLines,
             (QList<QLineF>{QLineF(svgPlace(QPointF(0, designCentroid.second)), centre),
                            QLineF(svgPlace(QPointF(designCentroid.first, 0)), centre)}));
    // The design's largest coordinate, 150, reaches both far edges.
    QCOMPARE(content.texts.value("yAxisNumber"), QStringLiteral("150"));
    QCOMPARE(content.texts.value("zAxisNumber"), QStringLiteral("150"));
    QCOMPARE(content.texts.value("originNumber"), QStringLiteral("0"));
    // Lines, not pixels: the ground, the clip and the marker are its only rectangles.
    QCOMPARE(content.rects, 3);
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());

    // Drawn anew (a click into a list), the picture has no marker, nor has its SVG.
    window.frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.frame.get()));
    clickIntoList(Form1->EditListBox1);
    settle();
    QVERIFY(pixelsOf(area(), kMarkerColor).empty());
    QVERIFY(QFile::remove(svg));
    QVERIFY(exported(window, svg));
    content = readSvg(svg);
    QVERIFY2(content.parsed, qPrintable(content.error));
    QCOMPARE(content.paths.size(), 1);
    QVERIFY(content.markerRects.isEmpty());
    QVERIFY(content.markerLines.isEmpty());

    // The PNG is the picture's own pixels.
    const QString png = folder.filePath("bild.png");
    QVERIFY(exported(window, png));
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32),
             Form1->PaintBox1->Canvas().Image().convertToFormat(QImage::Format_RGB32));
}

void PictureExportTest::proposedNameFollowsDocumentAndFormat_data()
{
    QTest::addColumn<QString>("document"); // opened first; none when empty
    QTest::addColumn<QString>("png");
    QTest::addColumn<QString>("svg");
    QTest::newRow("no document") << QString() << "n-eck.png"
                                 << "n-eck.svg";
    QTest::newRow("a section file") << "dreieck.txt"
                                    << "dreieck.png"
                                    << "dreieck.svg";
    QTest::newRow("a name with dots") << "träger.v2.csv"
                                      << "träger.v2.png"
                                      << "träger.v2.svg";
}

void PictureExportTest::proposedNameFollowsDocumentAndFormat()
{
    QFETCH(QString, document);
    QFETCH(QString, png);
    QFETCH(QString, svg);
    FramedWindow window;
    QVERIFY(window.shown);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!document.isEmpty()) {
        QFile file(folder.filePath(document));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("0\t0\n10\t0\n0\t10\n") > 0);
        file.close();
        window.frame->OpenFile(file.fileName());
        QCOMPARE(window.frame->Document().FilePath(), file.fileName());
    }

    QString first;
    QString afterSvg;
    DialogAnswers answers({[&](QDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(name && types);
        first = name->text();
        // The user picks the SVG type from the list.
        types->setFocus();
        while (types->currentText() != kSvgFilter && types->currentIndex() + 1 < types->count())
            QTest::keyClick(types, Qt::Key_Down);
        afterSvg = name->text();
        dialog->reject();
    }});
    window.command("Bild e&xportieren…")->trigger();
    QVERIFY(answers.done());
    QCOMPARE(first, png);
    QCOMPARE(afterSvg, svg);
}

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    PictureExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "picture_export_test.moc"
