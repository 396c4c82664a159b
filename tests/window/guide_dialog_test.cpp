// SPDX-License-Identifier: GPL-3.0-or-later

// The guide inside the program shows every picture it names: each image of the guide's text is
// found where the guide's browser looks for it, in the program's resources.

#include "window/guide_dialog.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

class GuideDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureOfTheGuideIsCarried()
    {
        const QString guide = GuideText();
        QVERIFY(guide.startsWith("## Bedienung"));
        QTextDocument document;
        document.setMarkdown(guide);
        QStringList pictures;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
                if (fragment.fragment().charFormat().isImageFormat())
                    pictures << fragment.fragment().charFormat().toImageFormat().name();
        // Every image link of the text, so that none is left out of the look below.
        QCOMPARE(pictures.size(), guide.count(QRegularExpression(R"(!\[[^\]]*\]\([^)]+\))")));
        QVERIFY(!pictures.isEmpty());
        for (const QString &picture : pictures)
            QVERIFY2(!QImage(QStringLiteral(":/guide/") + picture).isNull(), qPrintable(picture));
    }
};

QTEST_MAIN(GuideDialogTest)
#include "guide_dialog_test.moc"
