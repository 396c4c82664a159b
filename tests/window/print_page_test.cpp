// SPDX-License-Identifier: GPL-3.0-or-later

// The printed corner table, through the window's own print path ("Druckvorschau", printed to a
// PDF file) and read back by pdftotext: every corner's number and texts come out whole, in
// their order, numbered from 1, over as many pages as the table needs with its header on each,
// and each coordinate column aligned on the decimal separator.

#include "support/dialog_answers.h"
#include "support/framed_window.h"
#include "support/running_window.h"
#include "support/separator_scope.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <utility>

namespace
{

constexpr int kCorners = 253;

struct Corner {
    QString number, y, z;
    friend bool operator==(const Corner &, const Corner &) = default;
};

// A wavy ring of corners whose texts have from no to seven decimals, long and short, negative
// and positive, so that the texts of one column differ in length on both sides of the separator.
// With `longest`, every 50th y text is written out to the 255 characters a list item may hold.
QList<Corner> ringCorners(QChar separator, bool longest)
{
    QList<Corner> corners;
    for (int i = 0; i < kCorners; ++i) {
        const double t = 2 * std::numbers::pi * i / kCorners;
        const double r = 100 * (1 + 0.4 * std::sin(7 * t));
        const auto text = [separator](double value, int decimals) {
            return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), separator);
        };
        corners.append({QString::number(i + 1), text(r * std::cos(t) * (i % 3 + 1), i % 8),
                        text(r * std::sin(t), (3 * i) % 8)});
        if (longest && i % 50 == 0)
            corners.last().y = text(r * std::cos(t), 3).leftJustified(255, QLatin1Char('1'));
    }
    return corners;
}

struct Word {
    QString text;
    qsizetype column; // of its first character in the line
};

QList<Word> wordsOf(const QString &line)
{
    QList<Word> words;
    qsizetype at = 0;
    while (at < line.size()) {
        if (line[at] == QLatin1Char(' ')) {
            ++at;
            continue;
        }
        const qsizetype end = line.indexOf(QLatin1Char(' '), at);
        const qsizetype length = (end < 0 ? line.size() : end) - at;
        words.append({line.mid(at, length), at});
        at += length;
    }
    return words;
}

// The table's rows as pdftotext -layout sets them: on each page, under the header line, the
// blocks side by side, each row of a block three words. The blocks are read down, left to
// right, page by page: the table's order. `aligned` becomes false when the separators of a
// block's y or z texts do not stand in one text column.
QList<Corner> tableRows(const QString &layoutText, QChar separator, bool &aligned)
{
    QList<Corner> rows;
    aligned = true;
    for (const QString &page : layoutText.split(QLatin1Char('\f'))) {
        std::map<int, QList<Corner>> blocks;
        std::map<std::pair<int, int>, std::set<qsizetype>> separatorColumns; // (block, y or z)
        bool inTable = false;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            const QList<Word> words = wordsOf(line);
            if (!words.isEmpty() && words.first().text == QStringLiteral("Ecke")) {
                inTable = true;
                continue;
            }
            if (!inTable)
                continue;
            for (qsizetype w = 0; w < words.size(); w += 3) {
                const int block = static_cast<int>(w / 3);
                const Word &y = words[w + 1 < words.size() ? w + 1 : w];
                const Word &z = words[w + 2 < words.size() ? w + 2 : w];
                blocks[block].append({words[w].text, y.text, z.text});
                for (const auto &[coordinate, word] : {std::pair{0, y}, std::pair{1, z}})
                    if (const qsizetype at = word.text.indexOf(separator); at >= 0)
                        separatorColumns[{block, coordinate}].insert(word.column + at);
            }
        }
        for (const auto &[block, blockRows] : blocks)
            rows += blockRows;
        for (const auto &[column, places] : separatorColumns)
            aligned = aligned && places.size() == 1;
    }
    return rows;
}

} // namespace

class PrintPageTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCornerIsPrintedWholeAndInOrder_data();
    void everyCornerIsPrintedWholeAndInOrder();
};

void PrintPageTest::everyCornerIsPrintedWholeAndInOrder_data()
{
    QTest::addColumn<char>("separator");
    QTest::addColumn<bool>("longest");
    QTest::newRow("point") << '.' << false;
    QTest::newRow("comma") << ',' << false;
    QTest::newRow("texts of 255 characters") << ',' << true;
}

void PrintPageTest::everyCornerIsPrintedWholeAndInOrder()
{
    QFETCH(char, separator);
    QFETCH(bool, longest);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian's poppler-utils) is needed");
    SeparatorScope scope(separator);
    const QList<Corner> corners = ringCorners(QLatin1Char(separator), longest);
    QStringList y;
    QStringList z;
    for (const Corner &corner : corners) {
        y << corner.y;
        z << corner.z;
    }

    FramedWindow window;
    QVERIFY(window.shown);
    running::setLists(y, z);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath("ecken.pdf");
    int pages = 0;
    DialogAnswers answers({[&](QDialog *dialog) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog);
        QVERIFY(preview);
        auto *widget = preview->findChild<QPrintPreviewWidget *>();
        QVERIFY(widget);
        pages = widget->pageCount();
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(pdf);
        widget->print();
        preview->reject();
    }});
    window.command("Druck&vorschau")->trigger();
    QVERIFY(answers.done());
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));

    QProcess reader;
    reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30'000));
    QCOMPARE(reader.exitCode(), 0);
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // Each page says which it is, the header stands on every page.
    QCOMPARE(text.count(QStringLiteral("Seite ")), pages);
    QVERIFY(text.contains(QStringLiteral("Seite %1 von %1").arg(pages)));
    QCOMPARE(text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), pages);
    for (const QString &page : text.split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        QVERIFY(page.contains(QStringLiteral("Ecke")));

    bool aligned = false;
    const QList<Corner> printed = tableRows(text, QLatin1Char(separator), aligned);
    QCOMPARE(printed.size(), corners.size());
    for (qsizetype i = 0; i < corners.size(); ++i)
        QVERIFY2(printed[i] == corners[i],
                 qPrintable(QStringLiteral("row %1: %2 %3 %4")
                                .arg(i + 1)
                                .arg(printed[i].number, printed[i].y, printed[i].z)));
    QVERIFY(aligned);
}

QTEST_MAIN(PrintPageTest)
#include "print_page_test.moc"
