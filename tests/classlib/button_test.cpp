// SPDX-License-Identifier: GPL-3.0-or-later

// The push button: OnClick from the mouse and, while it has the focus, from the keyboard.

#include "classlib/button.h"
#include "classlib/form.h"

#include <QAccessible>
#include <QTest>

namespace
{

// Two buttons on a shown form, each counting its clicks.
struct TwoButtons {
    TForm form;
    // Plain pointers, because the constructor hands both buttons to the form, which owns them from
    // then on. They stay valid as long as the form does.
    TButton *first = new TButton;
    TButton *second = new TButton;
    int firstClicks = 0;
    int secondClicks = 0;
    // Set by the first button's handler only; null until that button is clicked.
    TComponent *sender = nullptr;

    TwoButtons()
    {
        form.resize(200, 100);
        int left = 10;
        for (TButton *button : {first, second}) {
            button->Left = left;
            button->Bottom = 10;
            button->Width = 80;
            button->Height = 26;
            // 80 for the width and 10 for the gap, so the buttons start at 10 and 100 and do not
            // overlap.
            left += 90;
            form.InsertComponent(std::unique_ptr<TComponent>(button));
        }
        first->SetCaption("Berechnen");
        second->SetCaption("Info");
        // The handlers capture this, so a TwoButtons must stay where it was built and must not be
        // copied.
        first->OnClick.Handler = [this](TComponent *from) {
            ++firstClicks;
            sender = from;
        };
        second->OnClick.Handler = [this](TComponent *) { ++secondClicks; };
        form.Loaded();
        form.show();
    }
};

} // namespace

// The key and mouse tests each build their own TwoButtons, so the counts start at 0 and can be
// compared as absolute numbers.
class ButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void keysClickTheFocusedButton_data()
    {
        // Key and modifiers travel as plain int and are cast back to the Qt types when the key is
        // sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
        // Qt reports the keypad's Enter with KeypadModifier, so a button that insisted on no
        // modifier at all would miss this key.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        // The same key as in the Return row; the Ctrl modifier alone makes the difference between
        // one click and none.
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
        QTest::newRow("a letter") << int(Qt::Key_B) << int(Qt::NoModifier) << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0;
    }
    void keysClickTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        TwoButtons buttons;
        // Keyboard focus needs an active window, so being visible is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&buttons.form));
        buttons.first->setFocus();
        // Makes sure the focus really arrived; otherwise the rows that expect 0 clicks would pass
        // for the wrong reason.
        QCOMPARE(QApplication::focusWidget(), buttons.first);

        QTest::keyClick(buttons.first, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(buttons.firstClicks, clicks);
        QCOMPARE(buttons.secondClicks, 0);
        // Without a click no handler ran and sender is still null, so there is nothing to compare.
        if (clicks)
            QCOMPARE(buttons.sender, buttons.first);
    }

    void keysGoToTheFocusedButtonOnly()
    {
        TwoButtons buttons;
        QVERIFY(QTest::qWaitForWindowActive(&buttons.form));
        buttons.second->setFocus();
        // Sent to whichever widget has the focus, not to the second button by name, so a focus
        // that stayed on the first would show up in its count.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(buttons.firstClicks, 0);
        QCOMPARE(buttons.secondClicks, 2);
    }

    void mouseClicks()
    {
        TwoButtons buttons;
        // Mouse events are sent straight to the button and need no focus, so an exposed window
        // will do.
        QVERIFY(QTest::qWaitForWindowExposed(&buttons.form));
        QTest::mouseClick(buttons.first, Qt::LeftButton);
        QCOMPARE(buttons.firstClicks, 1);
        QCOMPARE(buttons.sender, buttons.first);
        // A press that is released outside the button is no click.
        QTest::mousePress(buttons.second, Qt::LeftButton);
        // The point is relative to the button, which is 80 by 26, so (150, 60) lies outside it.
        QTest::mouseRelease(buttons.second, Qt::LeftButton, {}, QPoint(150, 60));
        QCOMPARE(buttons.secondClicks, 0);
    }

    void captionShowsItsMnemonic_data()
    {
        // The caption as the program sets it, the text as Qt stores it, and the name given to
        // assistive tools, which carries no mnemonic mark.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Berechnen"
                               << "Berechnen"
                               << "Berechnen";
        QTest::newRow("tilde marks the mnemonic") << "~Ok"
                                                  << "&Ok"
                                                  << "Ok";
        // A single ampersand would make Qt underline the B, so it has to be doubled in the text
        // but not in the name.
        QTest::newRow("ampersand shown as itself") << "A&B"
                                                   << "A&&B"
                                                   << "A&B";
    }
    void captionShowsItsMnemonic()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, name);
        TButton button;
        button.SetCaption(caption.toStdString());
        QCOMPARE(button.text(), text);
        QCOMPARE(button.accessibleName(), name);
        // Asks through the accessibility interface as well, since that is what a screen reader
        // gets, role included.
        QAccessibleInterface *reported = QAccessible::queryAccessibleInterface(&button);
        QVERIFY(reported);
        QCOMPARE(reported->text(QAccessible::Name), name);
        QCOMPARE(reported->role(), QAccessible::Button);
        // Caption must give back the string that was set, with its tilde, and not Qt's rewritten
        // text.
        QCOMPARE(button.Caption(), caption.toStdString());
    }
};

QTEST_MAIN(ButtonTest)
#include "button_test.moc"
