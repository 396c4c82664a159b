// SPDX-License-Identifier: GPL-3.0-or-later

// The one-text message dialog through ShowMessage, answered like a user would.

#include "classlib/message_box.h"
#include "support/modal_answerer.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

namespace
{

// The label of the box that shows the message.
QLabel *messageLabel(QMessageBox &box)
{
    // A message box can hold other labels, such as the one for its icon, so the right one is found
    // by its text.
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (label->text() == box.text())
            return label;
    }
    // Callers must check for null before using the label, as wrapsLongLinesAtBlanks does with
    // QVERIFY.
    return nullptr;
}

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheMessageLineByLine()
    {
        // Has to exist before ShowMessage, which does not return until its box is closed; created
        // afterwards, it could not answer.
        ModalAnswerer answerer({"&Ok"});
        // The text is UTF-8 bytes with CR LF line ends; C3 9F is the two-byte form of ß, expected
        // below as one character.
        ShowMessage("Velmaro n-Eck\r\nv0.1\xC3\x9F 12/98\r\nline three\r\nline four\r\nline five");

        QVERIFY2(answerer.unanswered.isEmpty(), qPrintable(answerer.unanswered.join("; ")));
        // Stops the test when no box was recorded, since shown[0] would then be out of range.
        QCOMPARE(answerer.shown.size(), 1);
        const ShownBox &box = answerer.shown[0];
        QCOMPARE(box.title, QCoreApplication::applicationFilePath());
        QVERIFY(box.title.startsWith('/'));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QStringList{"&Ok"});
        // Splitting at the line feed alone also proves that the carriage returns are gone, as one
        // would otherwise remain at the end of a line.
        QCOMPARE(box.text.split('\n'),
                 (QStringList{QStringLiteral("Velmaro n-Eck"), QStringLiteral("v0.1ß 12/98"),
                              "line three", "line four", "line five"}));
        QCOMPARE(box.accessibleName, box.title);
        QCOMPARE(box.accessibleDescription, box.text);
        // Closed with Ok, ShowMessage has returned and the box is gone.
        QVERIFY(answerer.lastBox.isNull());
    }

    void okClosesFromTheKeyboardByItsMnemonic()
    {
        bool pressed = false;
        bool stillOpen = false;
        // Both timers are started before ShowMessage, because the test's own code is blocked while
        // the box is open; they fire from the box's event loop.
        QTimer press;
        press.setSingleShot(true);
        connect(&press, &QTimer::timeout, [&pressed] {
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_O, Qt::AltModifier);
            pressed = true;
        });
        press.start(50);
        // Should Alt+O not close it, the test goes on instead of hanging.
        QTimer rescue;
        // If Alt+O closes the box, ShowMessage returns long before the five seconds are up, and
        // this timer is destroyed with the function without firing.
        rescue.setSingleShot(true);
        connect(&rescue, &QTimer::timeout, [&stillOpen] {
            stillOpen = true;
            QApplication::activeModalWidget()->close();
        });
        rescue.start(5000);

        ShowMessage("Alt+O");

        // Both flags are needed: pressed shows that the key was sent, stillOpen that the box did
        // not have to be closed by the rescue timer.
        QVERIFY(pressed);
        QVERIFY(!stillOpen);
    }

    void wrapsLongLinesAtBlanks_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("short line") << "Velmaro n-Eck" << false;
        QString longLine;
        for (int i = 0; i < 40; ++i)
            longLine += QStringLiteral("Fl%1che ").arg(i);
        // Forty words joined by blanks, 309 characters in one line without any line break of its
        // own.
        QTest::newRow("long line") << longLine.trimmed() << true;
    }
    void wrapsLongLinesAtBlanks()
    {
        QFETCH(QString, message);
        QFETCH(bool, wrapped);
        // Uses the box directly and shows it with show(), which does not block, so its layout can
        // be measured while it is open.
        TMessageBox box;
        box.SetMessage(message.toStdString());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        QLabel *label = messageLabel(box);
        QVERIFY(label);
        const QFontMetrics metrics(label->font());
        // Two line spacings are the threshold for a wrapped text; the same comparison requires the
        // short text to stay below it.
        QCOMPARE(label->height() >= 2 * metrics.lineSpacing(), wrapped);
        QVERIFY(box.width() <= box.screen()->availableGeometry().width());
        if (wrapped) {
            QVERIFY(label->wordWrap());
            // A label narrower than the whole message set on one line shows that the text really
            // was broken.
            QVERIFY(label->width() < metrics.horizontalAdvance(message));
        }
        box.close();
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
