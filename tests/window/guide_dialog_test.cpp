// SPDX-License-Identifier: GPL-3.0-or-later

// The guide inside the program is the README's: the dialog shows the README's text word for
// word as a Markdown reader shows it (code spans literally, emphasis marks and link targets
// not), every picture the README names, loaded from the program's resources, and nothing that
// needs scrolling sideways.

#include "support/dialog_answers.h"

#include "window/guide_dialog.h"

#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <functional>

namespace
{

// The text of one line of Markdown as a reader sees it: a code span's content as it stands,
// an image as nothing, a link as its text, "**" and a backslash before punctuation as nothing.
// In a table row the cell bars are gaps between words.
QString inlineText(const QString &line, bool tableRow)
{
    QString text;
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line[i];
        if (c == QLatin1Char('`')) {
            qsizetype run = 0;
            while (i + run < line.size() && line[i + run] == QLatin1Char('`'))
                ++run;
            const QString fence(run, QLatin1Char('`'));
            const qsizetype close = line.indexOf(fence, i + run);
            if (close > 0) {
                text += line.mid(i + run, close - i - run);
                i = close + run;
                continue;
            }
        }
        if (c == QLatin1Char('\\') && i + 1 < line.size() && line[i + 1].isPunct()) {
            text += line[i + 1];
            i += 2;
            continue;
        }
        if (c == QLatin1Char('!') || c == QLatin1Char('[')) {
            static const QRegularExpression link(QStringLiteral(R"((!?)\[([^\]]*)\]\([^)]*\))"));
            const QRegularExpressionMatch match =
                link.match(line, i, QRegularExpression::NormalMatch,
                           QRegularExpression::AnchorAtOffsetMatchOption);
            if (match.hasMatch()) {
                if (match.captured(1).isEmpty())
                    text += inlineText(match.captured(2), false);
                i += match.capturedLength();
                continue;
            }
        }
        if (line.mid(i, 2) == QStringLiteral("**")) {
            i += 2;
            continue;
        }
        text += tableRow && c == QLatin1Char('|') ? QLatin1Char(' ') : c;
        ++i;
    }
    return text;
}

// The words of a Markdown text as a reader shows them: headings without their marks, list
// items without their bullets, tables without their rule rows.
QStringList readmeWords(const QString &markdown)
{
    static const QRegularExpression heading(QStringLiteral(R"(^#+\s+)"));
    static const QRegularExpression bullet(QStringLiteral(R"(^\s*(?:[-*+]|\d+\.)\s+)"));
    static const QRegularExpression rule(QStringLiteral(R"(^\|?[\s:|-]+\|[\s:|-]*$)"));
    QString text;
    for (QString line : markdown.split(QLatin1Char('\n'))) {
        if (rule.match(line).hasMatch())
            continue;
        line.remove(heading).remove(bullet);
        text += inlineText(line, line.startsWith(QLatin1Char('|'))) + QLatin1Char('\n');
    }
    return text.split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
}

// The words the guide's browser shows; a picture is an object in the text, not a word.
QStringList shownWords(const QTextBrowser &browser)
{
    QString text = browser.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text.split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
}

struct ShownPicture {
    QString name;
    QImage image;     // what the document shows
    QSizeF shownSize; // as laid out; empty when at its own size
};

QList<ShownPicture> shownPictures(QTextDocument &document)
{
    QList<ShownPicture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
                const QVariant resource =
                    document.resource(QTextDocument::ImageResource, QUrl(format.name()));
                pictures.append({format.name(), qvariant_cast<QImage>(resource),
                                 QSizeF(format.width(), format.height())});
            }
    return pictures;
}

// Opens the guide as F1 does and hands its browser, laid out, to `look`.
void inGuide(const std::function<void(QTextBrowser &)> &look)
{
    bool looked = false;
    DialogAnswers answers({[&](QDialog *dialog) {
        auto *browser = dialog->findChild<QTextBrowser *>(QStringLiteral("guide"));
        QVERIFY(browser);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        look(*browser);
        looked = true;
        dialog->reject();
    }});
    ShowGuide(nullptr);
    QVERIFY(answers.done());
    QVERIFY(looked);
}

} // namespace

class GuideDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void guideShowsTheReadmesText()
    {
        const QString guide = GuideText();
        QVERIFY(guide.startsWith("## Bedienung"));
        const QStringList expected = readmeWords(guide);
        QVERIFY(expected.size() > 1000);
        inGuide([&](QTextBrowser &browser) { QCOMPARE(shownWords(browser), expected); });
    }

    void everyPictureIsShownFromTheResource()
    {
        const QString guide = GuideText();
        static const QRegularExpression image(QStringLiteral(R"(!\[[^\]]*\]\(([^)]+)\))"));
        QStringList named;
        for (const QRegularExpressionMatch &match : image.globalMatch(guide))
            named << match.captured(1);
        QVERIFY(!named.isEmpty());
        inGuide([&](QTextBrowser &browser) {
            const QList<ShownPicture> pictures = shownPictures(*browser.document());
            QStringList shown;
            for (const ShownPicture &picture : pictures) {
                shown << picture.name;
                const QImage carried(QStringLiteral(":/guide/") + picture.name);
                QVERIFY2(!carried.isNull(), qPrintable(picture.name));
                QVERIFY2(picture.image == carried, qPrintable(picture.name));
            }
            QCOMPARE(shown, named);
        });
    }

    // The pictures wider than the text (the values window, the window at a device pixel ratio
    // of 2) are made as wide as the text, in their proportions; the text and its tables wrap.
    void nothingNeedsScrollingSideways_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("as the dialog opens") << 0;
        QTest::newRow("narrower") << 560;
    }

    void nothingNeedsScrollingSideways()
    {
        QFETCH(int, width);
        inGuide([&](QTextBrowser &browser) {
            if (width > 0) {
                browser.window()->resize(width, browser.window()->height());
                QCoreApplication::processEvents();
            }
            QCOMPARE(browser.horizontalScrollBar()->maximum(), 0);
            QVERIFY(browser.document()->size().width() <= browser.viewport()->width());
            for (const ShownPicture &picture : shownPictures(*browser.document())) {
                if (picture.shownSize.width() <= 0)
                    continue;
                QVERIFY(picture.shownSize.width() < picture.image.width());
                QCOMPARE(qRound(picture.shownSize.height()),
                         qRound(picture.shownSize.width() * picture.image.height() /
                                picture.image.width()));
            }
        });
    }
};

QTEST_MAIN(GuideDialogTest)
#include "guide_dialog_test.moc"
