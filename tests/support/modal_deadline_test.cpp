// SPDX-License-Identifier: GPL-3.0-or-later

// A test that forgets to answer its message box must fail with the box named, not hang: this
// test does so on purpose, and CTest passes it only when the deadline's message names the box.

#include <QMessageBox>
#include <QTest>

class ModalDeadlineTest : public QObject
{
    Q_OBJECT

private slots:
    void anUnansweredBoxFailsTheTest()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Weiter?"),
                        QMessageBox::Yes | QMessageBox::No);
        box.exec();
        // Reached only once the deadline has closed the box.
        QCOMPARE(box.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(ModalDeadlineTest)
#include "modal_deadline_test.moc"
