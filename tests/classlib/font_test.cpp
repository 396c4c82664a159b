// SPDX-License-Identifier: GPL-3.0-or-later

// Design fonts as Qt fonts, and the Symbol encoding's letters.

#include "classlib/font.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

// Checks how design fonts, given as a face name and a point size, turn into Qt fonts, and how text
// for the Symbol face is mapped to Greek letters. The two system faces are judged by their effect,
// against the application's font or by measured glyphs, while another face has to keep its name.
// The tests share no state, and the data functions feed the sizes and letter pairs to the test of
// the same name.
class FontTest : public QObject
{
    Q_OBJECT

private slots:
    void systemProportionalIsTheDesktopFont()
    {
        const QFont font = ToQFont({"System Proportional", 10});
        QCOMPARE(font.family(), QApplication::font().family());
        QCOMPARE(font.pointSize(), 10);
        // Size 0 stands for no size of its own and gives the application font's point size.
        QCOMPARE(ToQFont({"System Proportional", 0}).pointSize(), QApplication::font().pointSize());
    }

    void systemVioIsSmallFixedPitchAndLegible_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("labelHeight");
        QTest::newRow("4 points in the 8 unit label") << 4 << 8;
        QTest::newRow("4 points in the 12 unit label") << 4 << 12;
        QTest::newRow("5 points in the 12 unit label") << 5 << 12;
    }
    void systemVioIsSmallFixedPitchAndLegible()
    {
        QFETCH(int, points);
        QFETCH(int, labelHeight);
        const QFont font = ToQFont({"System VIO", points});
        const QFontMetrics metrics(font);
        // The axis numbers' digits fit the label and are still several pixels tall.
        const QRect digits = metrics.tightBoundingRect(QStringLiteral("400"));
        // The upper bound is the label's height in pixels and the lower one is 5 pixels, so at 4
        // points in the 8 unit label the digits must come out 5 to 8 pixels tall.
        QVERIFY2(digits.height() <= labelHeight, qPrintable(QString::number(digits.height())));
        QVERIFY2(digits.height() >= 5, qPrintable(QString::number(digits.height())));
        // Fixed pitch by measure (fontconfig calls some monospaced faces dual-spaced).
        for (const QString narrowOrWide : {"4", "i", "W", "."})
            QCOMPARE(metrics.horizontalAdvance(narrowOrWide), metrics.horizontalAdvance(u'0'));
    }

    void otherFacesAreAskedForByName()
    {
        const QFont font = ToQFont({"DejaVu Serif", 12});
        QCOMPARE(font.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(font.pointSize(), 12);
    }

    void symbolEncodingLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("h is eta") << "h" << QStringLiteral("η");
        QTest::newRow("z is zeta") << "z" << QStringLiteral("ζ");
        QTest::newRow("first and last small") << "ay" << QStringLiteral("αψ");
        QTest::newRow("the odd ones") << "cjqv" << QStringLiteral("χϕθϖ");
        QTest::newRow("capitals") << "DSJVW" << QStringLiteral("ΔΣϑςΩ");
        QTest::newRow("others stay") << "I1 =(.)" << QStringLiteral("Ι1 =(.)");
        QTest::newRow("empty") << ""
                               << "";
    }
    void symbolEncodingLetters()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(SymbolToUnicode(text), shown);
    }

    void symbolFaceIgnoresCase()
    {
        QVERIFY(IsSymbolFace("Symbol"));
        QVERIFY(IsSymbolFace("SYMBOL"));
        // The whole name has to match, so a face that merely begins with "Symbol" keeps its
        // ordinary letters.
        QVERIFY(!IsSymbolFace("Symbola"));
        QVERIFY(!IsSymbolFace(""));
    }
};

QTEST_MAIN(FontTest)
#include "font_test.moc"
