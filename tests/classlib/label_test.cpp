// SPDX-License-Identifier: GPL-3.0-or-later

// The label by its pixels: the whole rectangle in its colour, the caption left-aligned on one
// line, η and ζ for the Symbol face while the caption keeps its letters, zoBottom labels under
// the zoTop ones, and the parent's font; and by its accessible name, which reads a letter shown
// over its blanks.

#include "classlib/form.h"
#include "classlib/form_loader.h"
#include "classlib/label.h"

#include <QAccessible>
#include <QTest>

namespace
{

QRgb rgb(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

QRgb colourOf(TColor color)
{
    return ToQColor(color).rgb() & 0xFFFFFFu;
}

// The box around every pixel that differs from `ground`; empty when there is none.
QRect inkBox(const QImage &image, QRgb ground)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (rgb(image, x, y) != ground)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A label on a form, so that it has a parent font to take, sized as the design's labels are.
struct LabelOnForm {
    TForm form;
    TLabel *label = new TLabel;

    explicit LabelOnForm(int width = 85, int height = 20)
    {
        label->Width = width;
        label->Height = height;
        form.resize(200, 100);
        form.InsertComponent(std::unique_ptr<TComponent>(label));
        form.Loaded();
    }
    QImage picture() const { return label->grab().toImage(); }
};

} // namespace

class LabelTest : public QObject
{
    Q_OBJECT

private slots:
    void fillsItsWholeRectangle_data()
    {
        QTest::addColumn<int>("color");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("clDlgWindow: the desktop's window colour")
            << int(clDlgWindow)
            << (QApplication::palette().color(QPalette::Window).rgb() & 0xFFFFFFu);
        QTest::newRow("clEntryField: the entry field colour")
            << int(clEntryField)
            << (QApplication::palette().color(QPalette::Base).rgb() & 0xFFFFFFu);
        QTest::newRow("clRed") << int(clRed) << QRgb(0xFF0000);
        QTest::newRow("RGB") << 0x123456 << QRgb(0x123456);
    }
    void fillsItsWholeRectangle()
    {
        QFETCH(int, color);
        QFETCH(QRgb, expected);
        LabelOnForm fixture;
        fixture.label->SetColor(color);
        fixture.label->SetCaption("A=");

        const QImage picture = fixture.picture();

        QCOMPARE(picture.size(), QSize(85, 20));
        for (const QPoint corner : {QPoint(0, 0), QPoint(84, 0), QPoint(0, 19), QPoint(84, 19)})
            QCOMPARE(rgb(picture, corner.x(), corner.y()), expected);
        // The caption sits at the left, in the window text colour.
        const QRect ink = inkBox(picture, expected);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.left() <= 2, qPrintable(QString::number(ink.left())));
        QVERIFY(ink.right() < 40);
    }

    void showsANewCaptionAtOnceOnOneLine()
    {
        LabelOnForm fixture(60, 20);
        fixture.label->SetCaption("ys=");
        const QImage before = fixture.picture();

        fixture.label->SetCaption("eins zwei drei vier fuenf sechs");

        const QImage after = fixture.picture();
        QVERIFY(after != before);
        QCOMPARE(fixture.label->text(), QStringLiteral("eins zwei drei vier fuenf sechs"));
        QCOMPARE(fixture.label->size(), QSize(60, 20)); // no resizing
        // No wrap: the ink spans the whole width but only one line's height.
        const QRect ink = inkBox(after, colourOf(clDlgWindow));
        QVERIFY(ink.right() >= 57);
        QVERIFY(ink.height() <= fixture.label->fontMetrics().height());
    }

    void symbolFaceShowsGreekAndKeepsTheCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("eta") << "h" << QStringLiteral("η");
        QTest::newRow("zeta") << "z" << QStringLiteral("ζ");
        QTest::newRow("alpha and a digit") << "a1" << QStringLiteral("α1");
    }
    void symbolFaceShowsGreekAndKeepsTheCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        LabelOnForm symbol(13, 20);
        symbol.label->SetFont({"Symbol", 10});
        symbol.label->SetCaption(caption.toStdString());
        LabelOnForm greek(13, 20);
        greek.label->SetFont({"", 10});
        greek.label->SetCaption(shown.toStdString());
        LabelOnForm latin(13, 20);
        latin.label->SetFont({"", 10});
        latin.label->SetCaption(caption.toStdString());

        QCOMPARE(symbol.label->Caption(), caption.toStdString());
        QCOMPARE(symbol.label->DisplayText(), shown);
        QCOMPARE(symbol.label->accessibleName(), shown);
        // What assistive technology (AT-SPI) asks for.
        QAccessibleInterface *reported = QAccessible::queryAccessibleInterface(symbol.label);
        QVERIFY(reported);
        QCOMPARE(reported->text(QAccessible::Name), shown);
        QCOMPARE(reported->role(), QAccessible::StaticText);
        QCOMPARE(symbol.picture(), greek.picture());
        QVERIFY(symbol.picture() != latin.picture());
    }

    // The letter over the blanks is read in their place, whichever of the two captions
    // changes, and the pixels stay those of the label alone.
    void overlaidLabelIsReadWithTheLetterOverIt()
    {
        LabelOnForm under(73, 20);
        LabelOnForm letter(13, 20);
        letter.label->SetFont({"Symbol", 10});
        letter.label->SetCaption("h");
        under.label->SetCaption("I   =");
        const QImage alone = under.picture();
        under.label->SetOverlaidBy(*letter.label);
        QCOMPARE(under.label->accessibleName(), QStringLiteral("I η ="));
        QVERIFY(under.picture() == alone);
        under.label->SetCaption("I  =");
        QCOMPARE(under.label->accessibleName(), QStringLiteral("I η ="));
        letter.label->SetCaption("z");
        QCOMPARE(under.label->accessibleName(), QStringLiteral("I ζ ="));
        QCOMPARE(letter.label->accessibleName(), QStringLiteral("ζ"));
    }

    void zoBottomLiesUnderZoTop_data()
    {
        QTest::addColumn<QString>("underneath");
        QTest::addColumn<QRgb>("seen");
        QTest::newRow("zoBottom: the earlier label shows") << "zoBottom" << QRgb(0xFF0000);
        QTest::newRow("zoTop: the later label covers it") << "zoTop" << QRgb(0x0000FF);
    }
    void zoBottomLiesUnderZoTop()
    {
        QFETCH(QString, underneath);
        QFETCH(QRgb, seen);
        // Like the Greek letter over "I   =": the letter comes first in the design, the wider
        // label after it.
        TClassRegistry classes;
        classes.Register({ComponentClass<TLabel>("TLabel")});
        TForm form;
        LoadForm(form,
                 {"TZForm",
                  "ZForm",
                  {{"ClientWidth", 120}, {"ClientHeight", 40}},
                  {},
                  {{"TLabel",
                    "Label10",
                    {{"Left", 28}, {"Bottom", 10}, {"Width", 13}, {"Color", int(clRed)}},
                    {}},
                   {"TLabel",
                    "Label14",
                    {{"Left", 20},
                     {"Bottom", 10},
                     {"Width", 69},
                     {"Color", int(clBlue)},
                     {"ZOrder", underneath.toStdString()}},
                    {}}}},
                 classes);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const QImage picture = form.grab().toImage();
        // Inside both rectangles, and to the right of the letter, still inside Label14.
        QCOMPARE(rgb(picture, 34, 40 - 10 - 2), seen);
        QCOMPARE(rgb(picture, 60, 40 - 10 - 2), QRgb(0x0000FF));
    }

    void takesTheParentFontUntilItHasItsOwn()
    {
        LabelOnForm fixture;
        fixture.form.SetFont({"System VIO", 5});
        QCOMPARE(fixture.label->font(), fixture.form.font());

        fixture.label->SetFont({"", 14});
        QVERIFY(!fixture.label->ParentFont());
        QCOMPARE(fixture.label->font().pointSize(), 14);

        fixture.label->SetParentFont(true);
        QCOMPARE(fixture.label->font(), fixture.form.font());
    }
};

QTEST_MAIN(LabelTest)
#include "label_test.moc"
