// SPDX-License-Identifier: GPL-3.0-or-later

// The default exception display through its real message boxes, answered like a user would.
// The program's end after "Yes" is checked twice: in this process with the ending replaced,
// and in a child process (this same executable) for the real exit code.

#include "base/exceptions.h"
#include "classlib/exception_display.h"
#include "classlib/handler_boundary.h"
#include "support/modal_answerer.h"

#include <QProcess>
#include <QTest>

#include <cstdio>
#include <new>
#include <optional>
#include <string_view>

namespace
{

// Runs a handler that always throws under the default exception display, with a ModalAnswerer
// holding the answers for the boxes, and checks what was shown and whether the program ended. The
// executable has two roles: main runs the Qt tests unless the first argument is this constant, in
// which case runChild raises the same error once with the real program end in place. The
// in-process tests swap the global display and program end in init and put them back in cleanup,
// while the process test starts the child role and judges it by exit code and output.
constexpr std::string_view childArgument = "--answer-display-in-child";
// The child prints this only after CallHandler has come back, so its absence from the output means
// that the program ended inside the display.
constexpr char displayReturned[] = "display returned";

// A handler that fails the way the calculation does on a bad list item.
void failingHandler()
{
    throw EConvertError::NotAFloat("1,5x");
}

const QString errorMessage = QStringLiteral("'1,5x' is not a legal floating point value");
const QString errorLocation = QStringLiteral("TForm1.Button1OnClick");

// The child: the default display with the default ending; the answers come on the command line.
int runChild(int argc, char **argv)
{
    QStringList answers;
    // Element 0 is the executable and element 1 is childArgument, so the answers begin at 2.
    for (int i = 2; i < argc; ++i)
        answers << QString::fromLocal8Bit(argv[i]);
    // The answerer has to exist before the error is raised, because a modal box holds up the
    // thread until something answers it.
    ModalAnswerer answerer(answers);
    SetExceptionDisplay(ShowExceptionDialog);
    CallHandler(errorLocation.toStdString(), failingHandler);
    std::printf("%s\n", displayReturned);
    return 0;
}

} // namespace

class ExceptionDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        previousDisplay_ = SetExceptionDisplay(ShowExceptionDialog);
        ended_.reset();
        // The replacement records the exit code and returns, so control comes back to the test
        // even after "Yes". The reset before it keeps a code from an earlier data row from being
        // taken for this one's.
        previousEnd_ = SetProgramEnd([this](int exitCode) { ended_ = exitCode; });
    }
    void cleanup()
    {
        SetProgramEnd(previousEnd_);
        SetExceptionDisplay(previousDisplay_);
    }

    void noGoesOnYesTerminates_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("ends");
        QTest::newRow("No: the program goes on") << QStringList{"&No"} << 1 << false;
        QTest::newRow("Yes: told, then ended") << QStringList{"&Yes", "OK"} << 2 << true;
        // A typo, then Enter, must not end the program: No is the default, and Esc answers No.
        QTest::newRow("Return: No, the default") << QStringList{"key:Return"} << 1 << false;
        QTest::newRow("Esc: No") << QStringList{"key:Esc"} << 1 << false;
    }
    void noGoesOnYesTerminates()
    {
        QFETCH(QStringList, answers);
        QFETCH(int, boxes);
        QFETCH(bool, ends);
        ModalAnswerer answerer(answers);
        // Set inside the handler just before the throw, to prove that the handler really ran and
        // that its effects up to the error remain.
        bool stateChangedBeforeError = false;

        const bool succeeded = CallHandler(errorLocation.toStdString(), [&] {
            stateChangedBeforeError = true;
            failingHandler();
        });

        QVERIFY2(answerer.unanswered.isEmpty(), qPrintable(answerer.unanswered.join("; ")));
        QVERIFY(!succeeded);
        QVERIFY(stateChangedBeforeError);
        // A failed QCOMPARE leaves the function, so this also guards the indexing of shown[0] and,
        // in the "Yes" case, shown[1] below.
        QCOMPARE(answerer.shown.size(), boxes);
        const ShownBox &critical = answerer.shown[0];
        QCOMPARE(critical.title, QStringLiteral("Critical Error"));
        QCOMPARE(critical.icon, QMessageBox::Critical);
        QCOMPARE(critical.buttons, (QStringList{"&Yes", "&No"}));
        QCOMPARE(critical.text, errorMessage + " at " + errorLocation + " !\nTerminate program ?");
        QCOMPARE(critical.accessibleName, critical.title);
        QCOMPARE(critical.accessibleDescription, critical.text);
        QCOMPARE(ended_.has_value(), ends);
        if (!ends)
            return;
        // Any non-zero code will do here; the exact value is compared in exitCodeOfTheProcess.
        QVERIFY(*ended_ != 0);
        const ShownBox &told = answerer.shown[1];
        QCOMPARE(told.title, QStringLiteral("Exception occured"));
        QCOMPARE(told.icon, QMessageBox::Question);
        QCOMPARE(told.buttons, QStringList{"OK"});
        QCOMPARE(told.text, "Exception occured: " + errorMessage + " at " + errorLocation +
                                "\nProgram is terminated.");
    }

    // Running out of memory is an error like any other, said in German, and the window goes on.
    void outOfMemoryIsAnError()
    {
        const std::optional<CaughtError> error =
            CatchHandlerError("Form1Frame.OpenFile", [] { throw std::bad_alloc(); });
        QVERIFY(error);
        QCOMPARE(QString::fromStdString(error->message),
                 QStringLiteral("Nicht genug Arbeitsspeicher: der Schritt wurde abgebrochen"));
        QCOMPARE(error->location, std::string("Form1Frame.OpenFile"));
    }

    void exitCodeOfTheProcess_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("returned");
        QTest::newRow("No") << QStringList{"&No"} << 0 << true;
        QTest::newRow("Yes") << QStringList{"&Yes", "OK"} << EXIT_FAILURE << false;
        QTest::newRow("Return") << QStringList{"key:Return"} << 0 << true;
    }
    void exitCodeOfTheProcess()
    {
        QFETCH(QStringList, answers);
        QFETCH(int, exitCode);
        QFETCH(bool, returned);
        QProcess child;
        // For the "Yes" row the child sees childArgument, "&Yes" and "OK" as arguments 1 to 3.
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{QString::fromLatin1(childArgument)} + answers);
        QVERIFY(child.waitForFinished(30000));
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), exitCode);
        QCOMPARE(child.readAllStandardOutput().contains(displayReturned), returned);
    }

private:
    ExceptionDisplay previousDisplay_;
    ProgramEnd previousEnd_;
    std::optional<int> ended_;
};

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // One side is a string_view, so this compares the characters and not the pointers. The
    // QApplication above is built before the choice because both roles show message boxes.
    if (argc > 1 && argv[1] == childArgument)
        return runChild(argc, argv);
    ExceptionDisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "exception_display_test.moc"
