// SPDX-License-Identifier: GPL-3.0-or-later

// The application: a form created into its variable before OnCreate runs, the first form as the
// main window, the event loop until the main window closes, every window destroyed with the
// application, and a failed creation shown by the real exception display.

#include "base/exceptions.h"
#include "classlib/application.h"
#include "classlib/exception_display.h"
#include "classlib/form_loader.h"
#include "classlib/label.h"
#include "support/modal_answerer.h"

#include <QPointer>
#include <QTest>

#include <optional>

namespace
{

// The names published in the constructor are the ones the form's design uses: "Label1" for the
// component and "StartFormOnCreate" for the event. A name changed here must be changed in the
// design too.
class TStartForm : public TForm
{
public:
    TStartForm()
    {
        PublishField("Label1", Label1);
        PublishMethod("StartFormOnCreate", &TStartForm::StartFormOnCreate);
    }

    TLabel *Label1 = nullptr;

    // What OnCreate saw, and whether it is to fail.
    static inline TStartForm **variable = nullptr;
    // Static, so a test can set these before the form exists and still read them after a failed
    // creation.
    static inline bool variableWasSet = false;
    static inline bool failOnCreate = false;

    void StartFormOnCreate(TComponent *sender)
    {
        // Compares the caller's variable with this form while OnCreate is still running; checking
        // it after CreateForm returned could not tell when it was assigned.
        variableWasSet = variable && *variable == this && sender == this;
        // Differs from the design's caption "design", so the caption shows afterwards that the
        // handler ran and that the label was already in place.
        Label1->SetCaption("set by OnCreate");
        if (failOnCreate)
            throw ERangeError();
    }
};

// Its design names a class nobody registered.
class TBrokenForm : public TForm
{
};

TStartForm *StartForm = nullptr;
TStartForm *SecondForm = nullptr;
TBrokenForm *BrokenForm = nullptr;

// At namespace scope, so they outlive each application that is built from them.
int argc = 1;
char programName[] = "application_test";
char *argv[] = {programName, nullptr};

void registerTheTestProgram()
{
    // TEditListBox is left out on purpose: the design of TBrokenForm names it, and its creation
    // must fail for that reason.
    RegisterClasses({ComponentClass<TStartForm>("TStartForm"),
                     ComponentClass<TBrokenForm>("TBrokenForm"), ComponentClass<TLabel>("TLabel")});
    AddFormDesign({"TStartForm",
                   "StartForm",
                   {{"Caption", std::string("Start")}, {"ClientWidth", 200}, {"ClientHeight", 100}},
                   {{"OnCreate", "StartFormOnCreate"}},
                   {{"TLabel", "Label1", {{"Caption", std::string("design")}}, {}}}});
    AddFormDesign({"TBrokenForm",
                   "BrokenForm",
                   {},
                   {},
                   {{"TLabel", "Label1", {}, {}}, {"TEditListBox", "EditListBox1", {}, {}}}});
}

// Looks at all of Qt's top-level widgets rather than the application's forms, so a window that is
// no longer listed as a form is found as well.
bool anyWindowVisible()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            return true;
    }
    return false;
}

} // namespace

class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTheTestProgram(); }
    // Runs before each test function and each data row. The forms of the previous test went with
    // its application, so the old pointers must not be used again.
    void init()
    {
        StartForm = SecondForm = nullptr;
        BrokenForm = nullptr;
        TStartForm::variable = &StartForm;
        TStartForm::variableWasSet = false;
        TStartForm::failOnCreate = false;
    }

    void createsIntoTheVariableBeforeOnCreate()
    {
        TApplication application(argc, argv);
        application.CreateForm(StartForm);

        QVERIFY(StartForm);
        QVERIFY(TStartForm::variableWasSet);
        QCOMPARE(application.MainForm(), StartForm);
        QCOMPARE(StartForm->Label1->Caption(), std::string("set by OnCreate"));
        QVERIFY(!StartForm->isVisible()); // shown only by Run
    }

    void runShowsTheMainWindowUntilItIsClosed()
    {
        TApplication application(argc, argv);
        application.CreateForm(StartForm);
        // OnCreate compares against whichever variable is set here, so it has to follow the form
        // that is created next.
        TStartForm::variable = &SecondForm;
        application.CreateForm(SecondForm);
        QCOMPARE(application.MainForm(), StartForm);

        // Stays empty if the timer never fires, which the comparison below tells apart from a
        // window that was hidden.
        std::optional<bool> shownWhileRunning;
        // A zero timer fires only once an event loop is running, so this code looks at the window
        // from inside Run.
        QTimer::singleShot(0, [&shownWhileRunning] {
            shownWhileRunning = StartForm->isVisible();
            // Closing another window does not end the loop; closing the main window does.
            SecondForm->show();
            SecondForm->close();
            // Closed from a further timer, so the loop has to survive the closing of SecondForm
            // first. If it ended there, StartForm could still be visible after Run and the last
            // check would fail.
            QTimer::singleShot(0, [] { StartForm->close(); });
        });
        QTimer guard;
        guard.setSingleShot(true);
        // Ends a loop that is still running after 10000 ms, so an error shows as a failed test and
        // not as one that hangs.
        connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
        guard.start(10000);

        QCOMPARE(application.Run(), 0);
        QCOMPARE(shownWhileRunning, std::optional<bool>(true));
        QVERIFY(!StartForm->isVisible());
    }

    void destroysEveryWindow()
    {
        // A QPointer becomes null when its object is destroyed, so it can be tested after the
        // application is gone, where a plain pointer would dangle.
        QPointer<TForm> first;
        QPointer<QWidget> label;
        QPointer<TForm> second;
        {
            // The inner block ends the application's life before the pointers are checked.
            TApplication application(argc, argv);
            application.CreateForm(StartForm);
            TStartForm::variable = &SecondForm;
            application.CreateForm(SecondForm);
            first = StartForm;
            label = StartForm->Label1;
            second = SecondForm;
            QCOMPARE(static_cast<int>(application.Forms().size()), 2);
        }
        QVERIFY(first.isNull());
        QVERIFY(label.isNull());
        QVERIFY(second.isNull());
    }

    void showsAFailedCreationAndEndsWithoutTheMainWindow_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ends");
        const QString rangeError =
            QStringLiteral("Range check error exception (ERangeError) occured at "
                           "TStartForm.StartFormOnCreate !\nTerminate program ?");
        QTest::newRow("OnCreate fails, No") << false << QStringList{"&No"} << rangeError << false;
        // Yes brings up a second box that is closed with OK, hence two answers; after No there is
        // just the one.
        QTest::newRow("OnCreate fails, Yes")
            << false << QStringList{"&Yes", "OK"} << rangeError << true;
        QTest::newRow("unregistered component class, No")
            << true << QStringList{"&No"}
            << QStringLiteral("Component 'TEditListBox' not found\nUse 'RegisterClasses' to "
                              "register the component! at TBrokenForm.Create !\nTerminate "
                              "program ?")
            << false;
    }
    void showsAFailedCreationAndEndsWithoutTheMainWindow()
    {
        QFETCH(bool, broken);
        QFETCH(QStringList, answers);
        QFETCH(QString, text);
        QFETCH(bool, ends);
        TApplication application(argc, argv);
        std::optional<int> ended;
        // Records the exit code in place of ending the program, which would take the test run with
        // it.
        const ProgramEnd previousEnd = SetProgramEnd([&ended](int code) { ended = code; });
        TStartForm::failOnCreate = true;
        ModalAnswerer answerer(answers);

        // Read separately in each branch because the two variables have different types.
        bool variableNull = false;
        if (broken) {
            application.CreateForm(BrokenForm);
            variableNull = BrokenForm == nullptr;
        } else {
            application.CreateForm(StartForm);
            variableNull = StartForm == nullptr;
        }
        // Put back before the first check: a failing QVERIFY returns at once and would leave a
        // callback that refers to the local variable ended.
        SetProgramEnd(previousEnd);

        QVERIFY2(answerer.unanswered.isEmpty(), qPrintable(answerer.unanswered.join("; ")));
        // The number of boxes is compared first, so that shown[0] exists when it is read.
        QCOMPARE(answerer.shown.size(), answers.size());
        QCOMPARE(answerer.shown[0].title, QStringLiteral("Critical Error"));
        QCOMPARE(answerer.shown[0].text, text);
        QCOMPARE(ended.has_value(), ends);
        if (ends)
            QVERIFY(*ended != 0);
        QVERIFY(variableNull);
        QVERIFY(application.MainForm() == nullptr);
        QVERIFY(application.Forms().empty());
        // With no main window there is nothing to wait for: Run must come back with a nonzero
        // code.
        QVERIFY(application.Run() != 0);
        QVERIFY(!anyWindowVisible());
    }

    void installsTheDefaultDisplayWhileItLives()
    {
        std::vector<CaughtError> recorded;
        // Installed before the application is built, so it is the display that must be in force
        // again once the application is gone.
        const ExceptionDisplay previous = SetExceptionDisplay(
            [&recorded](const CaughtError &error) { recorded.push_back(error); });
        auto fail = [] { throw ERangeError(); };
        {
            TApplication application(argc, argv);
            ModalAnswerer answerer({"&No"});
            // The error must appear as a box, answered with No, and must not reach the recorder.
            CallHandler("TForm1.Button1OnClick", fail);
            QCOMPARE(answerer.shown.size(), 1);
            QVERIFY(recorded.empty());
        }
        // The same error after the application's end now goes to the recorder, which makes exactly
        // one entry.
        CallHandler("TForm1.Button1OnClick", fail);
        // The recorder refers to a local vector, so it must not stay installed after this
        // function.
        SetExceptionDisplay(previous);
        QCOMPARE(recorded.size(), std::size_t(1));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
