// SPDX-License-Identifier: GPL-3.0-or-later

// The program's icons on screens of one and of two device pixels per unit: the pixel picture
// exactly at its own size, the scalable picture of the same design at twice the size, drawn at
// that resolution rather than blown up.

#include "classlib/picture_file.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace
{

QImage argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool opaque(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) >= 128;
}

} // namespace

class ScalableIconTest : public QObject
{
    Q_OBJECT

private slots:
    void icons_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("sloped"); // edges that doubling would turn into steps
        QTest::newRow("window icon") << ":/icons/n-eck.xpm" << 32 << true;
        QTest::newRow("New") << ":/pictures/list_new.xpm" << 16 << false;
        QTest::newRow("Del") << ":/pictures/list_del.xpm" << 16 << true;
        QTest::newRow("Up") << ":/pictures/list_up.xpm" << 16 << true;
        QTest::newRow("Down") << ":/pictures/list_down.xpm" << 16 << true;
    }

    void icons()
    {
        QFETCH(QString, path);
        QFETCH(int, size);
        QFETCH(bool, sloped);
        const std::optional<QIcon> icon = ReadIcon(path);
        QVERIFY(icon.has_value());
        const QImage pixels = argb(QImage(path));
        QCOMPARE(pixels.size(), QSize(size, size));

        // One device pixel per unit: the picture as drawn.
        const QImage single = argb(icon->pixmap(QSize(size, size), 1.0).toImage());
        QCOMPARE(single, pixels);

        // Two: twice as many pixels, drawn at that resolution: not the pixel picture blown up,
        // and along sloped edges not every 2 by 2 block of one colour.
        const QPixmap doubled = icon->pixmap(QSize(size, size), 2.0);
        QCOMPARE(doubled.devicePixelRatio(), 2.0);
        const QImage fine = argb(doubled.toImage());
        QCOMPARE(fine.size(), QSize(2 * size, 2 * size));
        QVERIFY(fine != argb(pixels.scaled(2 * size, 2 * size)));
        int mixedBlocks = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb first = fine.pixel(2 * x, 2 * y);
                mixedBlocks += fine.pixel(2 * x + 1, 2 * y) != first ||
                                       fine.pixel(2 * x, 2 * y + 1) != first ||
                                       fine.pixel(2 * x + 1, 2 * y + 1) != first
                                   ? 1
                                   : 0;
            }
        if (sloped)
            QVERIFY2(mixedBlocks > size, qPrintable(QString::number(mixedBlocks)));

        // The same design: where the pixel picture is opaque, so is most of the fine one.
        int both = 0;
        int either = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                int fineOpaque = 0;
                for (int d = 0; d < 4; ++d)
                    fineOpaque += opaque(fine, 2 * x + d % 2, 2 * y + d / 2) ? 1 : 0;
                const bool a = opaque(pixels, x, y);
                const bool b = fineOpaque >= 2;
                both += a && b ? 1 : 0;
                either += a || b ? 1 : 0;
            }
        QVERIFY2(both >= either * 7 / 10, qPrintable(QString("%1 of %2").arg(both).arg(either)));
    }
};

QTEST_MAIN(ScalableIconTest)
#include "scalable_icon_test.moc"
