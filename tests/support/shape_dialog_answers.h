// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a user does in "Neu aus Profil": choose the kind, type dimensions over the ones shown,
// press a button. The steps of DialogAnswers use these on the dialog they are handed.

#include "window/shape_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace shape_dialog
{

inline ShapeDialog *of(QDialog *dialog)
{
    return qobject_cast<ShapeDialog *>(dialog);
}

// Chooses the kind shown as `name` with the keyboard, as a user going down the list does.
inline bool chooseKind(ShapeDialog *dialog, const QString &name)
{
    auto *kind = dialog->findChild<QComboBox *>(QStringLiteral("shapeKind"));
    if (!kind || kind->findText(name) < 0)
        return false;
    kind->setFocus(Qt::TabFocusReason);
    QTest::keyClick(kind, Qt::Key_Home);
    while (kind->currentText() != name && kind->currentIndex() + 1 < kind->count())
        QTest::keyClick(kind, Qt::Key_Down);
    return kind->currentText() == name;
}

inline QLineEdit *field(ShapeDialog *dialog, const QString &key)
{
    return dialog->findChild<QLineEdit *>(key);
}

// Selects the field's text and types `text` over it.
inline bool typeDimension(ShapeDialog *dialog, const QString &key, const QString &text)
{
    QLineEdit *edit = field(dialog, key);
    if (!edit)
        return false;
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    return edit->text() == text;
}

// Clicks the button shown as `text` ("OK", "Abbrechen").
inline bool press(ShapeDialog *dialog, const QString &text)
{
    for (QAbstractButton *button : dialog->findChild<QDialogButtonBox *>()->buttons())
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    return false;
}

inline QString problem(ShapeDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("shapeProblem"))->text();
}

} // namespace shape_dialog
