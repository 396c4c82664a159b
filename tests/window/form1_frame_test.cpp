// SPDX-License-Identifier: GPL-3.0-or-later

// The window with its menu bar, played by the test as a user: keys and clicks into the lists,
// the menu's commands by their shortcuts or from the menu, and every dialog answered. Files
// go to a temporary folder, the settings and the recovery file to a temporary XDG_CONFIG_HOME.

#include "support/dialog_answers.h"
#include "support/framed_window.h"
#include "support/list_typing.h"
#include "support/number_reading.h"
#include "support/running_window.h"
#include "support/separator_scope.h"

#include "window/form1_frame.h"
#include "window/menu_bar.h"
#include "window/recent_files.h"

#include "support/modal_answerer.h"

#include "classlib/national.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QMenu>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <memory>

using namespace running;

namespace
{

const QString kTitle = QStringLiteral("Velmaro v0.1ß");
// The recovery file's wait in these tests: short, so that the tests wait little.
constexpr std::chrono::milliseconds kWriteDelay{100};

// A file that cannot be opened gives an empty array, the same as an empty file. Where the
// difference matters, the tests ask QFile::exists or check for isEmpty as well.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns from this helper only, so after a failure the calling test runs on to its next
// check. The file is closed at the end of the scope, so the bytes are on disk when the helper
// returns.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file under `folder`, relative to it.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

// The captions of the result labels in a fixed order, so that two states of the window can be
// compared as one list. Label16 is the one that reads 150 for the design's outline.
QStringList results()
{
    QStringList texts;
    for (const TLabel *label : {Form1->Label2, Form1->Label3, Form1->Label4, Form1->Label5,
                                Form1->Label8, Form1->Label16, Form1->Label18})
        texts << QString::fromStdString(label->Caption());
    return texts;
}

// A drawing made by make_window_drawings.py.
QString drawing(const QString &name)
{
    // The folder comes from the build as a string literal. It has to be a literal, because it is
    // joined to the "/" at compile time.
    return QStringLiteral(NECK_WINDOW_DXF_DIR "/") + name;
}

// The Öffnen dialog: offers the section files and the DXF drawings, and is answered with
// `path` under the drawings' filter.
DialogAnswers::Step openAsDrawing(const QString &path)
{
    // The step runs later, while the dialog is open, so it holds its own copy of the path. The
    // filter is chosen before the file step answers the dialog.
    return [path](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        QCOMPARE(files->nameFilters(),
                 (QStringList{"Querschnitte (*.txt *.csv)", "DXF-Zeichnungen (*.dxf)"}));
        files->selectNameFilter("DXF-Zeichnungen (*.dxf)");
        DialogAnswers::file(path)(dialog);
    };
}

// The shortest text that reads back as `value`.
QString shortestText(double value)
{
    // Without a precision, to_chars writes the shortest form that reads back exactly. A double
    // needs at most 24 characters, so 32 are enough and the error code needs no look. The text has
    // no terminating zero; its length comes from the returned pointer. It always has a point, so
    // it can equal a list's text only while the point is the separator.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Long enough for a write that is due to have happened: what follows checks that none was.
void waitPastTheDelay()
{
    QTest::qWait(static_cast<int>(3 * kWriteDelay.count()));
}

QString statusText(const Form1Frame &frame)
{
    const auto *status = frame.findChild<QStatusBar *>("statusBar");
    return status ? status->currentMessage() : QString();
}

// `rows` corners "i<TAB>i" in a recovery file as the window writes it, with the count comment
// `counted` (none: no count comment) and the last line or not.
QByteArray recoveryText(int rows, std::optional<int> counted, bool ended, const QString &source)
{
    QByteArray text = "# n-Eck: Wiederherstellung\n# Datei: " + source.toUtf8() + "\n";
    if (counted)
        text +=
            QByteArray("# y: %1 Werte, z: %1 Werte\n").replace("%1", QByteArray::number(*counted));
    for (int i = 0; i < rows; ++i)
        text += QByteArray::number(i) + '\t' + QByteArray::number(i) + '\n';
    if (ended)
        text += "# Ende der Wiederherstellung\n";
    return text;
}

// What keeps a menu level from being reached by its letters: an item without a mnemonic, or
// two items that share one. Submenus are checked as levels of their own, filled first as
// opening them fills them. An item that cannot be chosen (the "(keine)" of an empty list)
// needs no letter.
void collectKeyFaults(const QList<QAction *> &actions, const QString &where, QStringList &faults)
{
    QMap<QString, QString> taken;
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (QMenu *menu = action->menu()) {
            emit menu->aboutToShow();
            collectKeyFaults(menu->actions(), where + " / " + action->text(), faults);
        }
        const QString letter = QKeySequence::mnemonic(action->text()).toString();
        if (letter.isEmpty()) {
            if (action->isEnabled())
                faults << where + ": " + action->text() + " has no letter";
            continue;
        }
        if (taken.contains(letter))
            faults << where + ": " + taken[letter] + " and " + action->text() + " share " + letter;
        taken[letter] = action->text();
    }
}

} // namespace

class Form1FrameTest : public QObject
{
    Q_OBJECT

public:
    explicit Form1FrameTest(QString configHome) : configHome_(std::move(configHome))
    {
        FramedWindow::recoveryWriteDelay = kWriteDelay;
    }

private slots:
    void init();
    void withoutFilesTheWindowIsAsBefore();
    void menuBarHoldsTheCommands();
    void everyMenuAndCommandHasALetterOfItsOwn();
    void openingIsAStepAndTheStarFollowsTheCleanState();
    void savedListsOpenAgainByteForByte();
    void werteReadsTheSavedFileAndItsFilesOpen();
    void textsTheFormatCannotHoldAreRefused();
    void failedSaveKeepsTheOldFileAndTheLists_data();
    void failedSaveKeepsTheOldFileAndTheLists();
    void failedOpenKeepsTheLists_data();
    void failedOpenKeepsTheLists();
    void unsavedChangesAreAskedAboutOnceAFileIsOpen();
    void recoveryFileFollowsTheUnsavedChanges();
    void typingOnIsWrittenWithinTheDelay();
    void saveWithinTheDelayLeavesNoRecoveryFile();
    void unsavableRowLeavesTheRecoveryFileWhole();
    void failedRecoveryWriteKeepsTheFileBefore();
    void restoringChecksAsOpening_data();
    void restoringChecksAsOpening();
    void cutRecoveryFileIsOfferedWithAWarning_data();
    void cutRecoveryFileIsOfferedWithAWarning();
    void recoveryFilesOfRunningWindowsAreLeftAlone();
    void unwritableRecoveryFolderIsSaidOnce();
    void recentFilesAreAtMostEight();
    void menuBerechnenIsTheButton();
    void exportedPictureIsTheDrawingArea();
    void printPreviewShowsOnePageWithThePicture();
    void helpShowsTheInformationAndTheGuide();
    void droppedFileOpens();
    void drawingWithOneOutlineOpens_data();
    void drawingWithOneOutlineOpens();
    void drawingArcsBecomeChords();
    void drawingIsSavedAsATextFile();
    void refusedDrawingKeepsTheLists_data();
    void refusedDrawingKeepsTheLists();

private:
    QString configHome_;
    std::unique_ptr<QTemporaryDir> files_;
    QString path(const QString &name) const { return files_->filePath(name); }
    QString recoveryFolder() const { return configHome_ + "/n-eck/wiederherstellung"; }
};

// Runs before every test and every data row. The configuration folder is emptied in place and not
// replaced, since the environment variable names it for the whole process. Recent files and a
// recovery file left by one test would otherwise show up in the next.
void Form1FrameTest::init()
{
    files_ = std::make_unique<QTemporaryDir>();
    QVERIFY(files_->isValid());
    QDir(configHome_).removeRecursively();
    QDir().mkpath(configHome_);
}

void Form1FrameTest::withoutFilesTheWindowIsAsBefore()
{
    // The window alone, as it was before it had a frame.
    QImage alone;
    QStringList aloneResults;
    {
        StartedForm1 started;
        QVERIFY(showActive(started));
        QTest::qWait(50);
        alone = Form1->grab().toImage();
        aloneResults = results();
    }
    FramedWindow window;
    QVERIFY(window.shown);
    QTest::qWait(50);
    QCOMPARE(Form1->size(), QSize(711, 515));
    QCOMPARE(Form1->window(), window.frame.get());
    QCOMPARE(window.frame->height(), 515 + window.frame->menuBar()->height());
    QVERIFY(window.frame->menuBar()->geometry().bottom() < Form1->geometry().top());
    QVERIFY(Form1->grab().toImage() == alone);
    QCOMPARE(results(), aloneResults);
    QCOMPARE(window.frame->windowTitle(), kTitle);
    QCOMPARE(Form1->windowTitle(), kTitle);

    // Working without files: typing, New, closing. Nothing is asked, nothing is written.
    ModalAnswerer none(QStringList{});
    typeValues(Form1->EditListBox1, 0, {"10"});
    QCOMPARE(window.frame->windowTitle(), kTitle);
    window.keys(Qt::CTRL | Qt::Key_N);
    QCOMPARE(itemsOf(Form1->EditListBox1), QStringList{""});
    QCOMPARE(itemsOf(Form1->EditListBox2), QStringList{""});
    QCOMPARE(window.frame->windowTitle(), kTitle);
    // Looking at the recent files writes nothing either.
    QMenu *recent = window.frame->findChild<QMenu *>("recentFiles");
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 1);
    QVERIFY(!recent->actions().front()->isEnabled());
    waitPastTheDelay();
    QVERIFY(window.frame->close());
    QCOMPARE(none.shown.size(), 0);
    QCOMPARE(filesUnder(configHome_), QStringList());
}

// Opening a file is one step of the undo stack like every change of the lists; the "*" goes
// with the stack's clean state, which opening and saving mark.
void Form1FrameTest::openingIsAStepAndTheStarFollowsTheCleanState()
{
    const QString file = path("schritte.txt");
    writeFile(file, "0\t0\n10\t0\n10\t10\n");
    FramedWindow window;
    QVERIFY(window.shown);
    const QStringList designY = itemsOf(Form1->EditListBox1);
    const QStringList designZ = itemsOf(Form1->EditListBox2);
    // Opens directly, without the dialog, on top of the design's lists. Those are noted above,
    // since undoing the opening has to bring them back.
    window.frame->OpenFile(file);
    const QString title = kTitle + QStringLiteral(" – schritte.txt");
    QCOMPARE(window.frame->windowTitle(), title);
    // The undo command names the opening as its next step, which shows that it went onto the
    // stack.
    QCOMPARE(window.command("&Rückgängig: Öffnen von „schritte.txt“")->isEnabled(), true);

    typeValues(Form1->EditListBox1, 2, {"20"});
    QCOMPARE(window.frame->windowTitle(), title + "*");
    window.keys(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(itemsOf(Form1->EditListBox1), (QStringList{"0", "10", "10", ""}));
    QCOMPARE(window.frame->windowTitle(), title);
    window.keys(Qt::CTRL | Qt::Key_Y);
    QCOMPARE(window.frame->windowTitle(), title + "*");
    // Saving moves the clean state to the point after the edit. From here on an undo makes the
    // lists differ from the file again.
    QVERIFY(window.frame->Save());
    QCOMPARE(window.frame->windowTitle(), title);

    // Back before the file: the design's lists, redrawn with their outline at 150.
    window.keys(Qt::CTRL | Qt::Key_Z);
    // The first undo takes back the 20, the second the opening itself. The clean state stays two
    // steps ahead, so the title keeps the file's name and gains the star although the lists are
    // the design's.
    window.keys(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(itemsOf(Form1->EditListBox1), designY);
    QCOMPARE(itemsOf(Form1->EditListBox2), designZ);
    QCOMPARE(QString::fromStdString(Form1->Label16->Caption()), QString("150"));
    QCOMPARE(window.frame->windowTitle(), title + "*");
    QVERIFY(!window.command("&Rückgängig")->isEnabled());
}

void Form1FrameTest::menuBarHoldsTheCommands()
{
    FramedWindow window;
    QVERIFY(window.shown);
    QStringList menus;
    for (QAction *action : window.frame->menuBar()->actions())
        menus << action->text();
    QCOMPARE(menus, (QStringList{"&Datei", "&Bearbeiten", "Be&rechnen", "&Hilfe"}));

    const QList<std::pair<QString, QKeySequence>> commands{
        {"&Neu", QKeySequence("Ctrl+N")},
        {"Neu aus &Profil…", QKeySequence()},
        {"Ö&ffnen…", QKeySequence("Ctrl+O")},
        {"&Speichern", QKeySequence("Ctrl+S")},
        {"Speichern &unter…", QKeySequence("Ctrl+Shift+S")},
        {"Bild e&xportieren…", QKeySequence()},
        {"&Drucken…", QKeySequence("Ctrl+P")},
        {"Druck&vorschau", QKeySequence()},
        {"&Beenden", QKeySequence("Ctrl+Q")},
        {"&Berechnen", QKeySequence("F9")},
        {"&Info", QKeySequence()},
        {"&Anleitung", QKeySequence("F1")},
        {"&Rückgängig", QKeySequence("Ctrl+Z")},
        {"&Wiederherstellen", QKeySequence("Ctrl+Shift+Z")},
        {"&Ausschneiden", QKeySequence()},
        {"&Kopieren", QKeySequence("Ctrl+C")},
        {"&Einfügen", QKeySequence("Ctrl+V")},
        {"Zeile ei&nfügen", QKeySequence("Ins")},
        {"Zeile &löschen", QKeySequence("Del")},
        {"Alle &Werte…", QKeySequence("Ctrl+I")},
    };
    for (const auto &[text, shortcut] : commands) {
        QAction *action = window.command(text);
        QVERIFY2(action, qPrintable(text));
        QCOMPARE(action->shortcut(), shortcut);
    }
    QMenu *file = window.frame->Menus()->FindMenu("&Datei");
    QVERIFY(file->findChild<QMenu *>("recentFiles"));

    // A later menu goes between two others.
    QMenu *edit = window.frame->Menus()->InsertMenu("&Bearbeiten", "Be&rechnen");
    QCOMPARE(window.frame->menuBar()->actions().at(1), edit->menuAction());
}

// Alt and a menu's letter open that menu, and in it each command has a letter no other command
// of the menu has; "Zuletzt geöffnet" with its eight files is a level of its own.
void Form1FrameTest::everyMenuAndCommandHasALetterOfItsOwn()
{
    for (int i = 0; i < RecentFiles::MaxFiles; ++i)
        RecentFiles::Add(path(QString("profil%1.txt").arg(i)));
    FramedWindow window;
    QVERIFY(window.shown);
    const QList<QAction *> menus = window.frame->menuBar()->actions();
    QStringList faults;
    collectKeyFaults(menus, "menu bar", faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

    for (QAction *top : menus) {
        QMenu *menu = top->menu();
        QVERIFY(menu);
        const QKeySequence letter = QKeySequence::mnemonic(top->text());
        window.keys(letter[0]);
        QVERIFY2(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000),
                 qPrintable(letter.toString() + " does not open " + top->text()));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(window.frame->menuBar(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000));
    }
}

void Form1FrameTest::savedListsOpenAgainByteForByte()
{
    const QString file = path("haus.txt");
    {
        FramedWindow window;
        QVERIFY(window.shown);
        // Texts as a user types them, no number reformatted; z gets one row fewer.
        ModalAnswerer noError(QStringList{});
        typeValues(Form1->EditListBox1, 0, {"0", "1.5e2", "+150", "7", "0.0"});
        // A leading blank, as a paste brings it.
        Form1->EditListBox1->Items.Put(3, " 7");
        clickRow(Form1->EditListBox1, 5);
        typing::pressKey(Qt::Key_Delete);
        typeValues(Form1->EditListBox2, 0, {"0", "0", "150", "150.000"});
        clickRow(Form1->EditListBox2, 4);
        typing::pressKey(Qt::Key_Delete);
        typing::pressKey(Qt::Key_Delete);
        QCOMPARE(itemsOf(Form1->EditListBox1).join('|'), QString("0|1.5e2|+150| 7|0.0|"));
        QCOMPARE(itemsOf(Form1->EditListBox2).join('|'), QString("0|0|150|150.000|"));
        QCOMPARE(noError.shown.size(), 0);

        DialogAnswers answers({DialogAnswers::file(file)});
        window.keys(Qt::CTRL | Qt::Key_S);
        QVERIFY(answers.done());
        QCOMPARE(window.frame->windowTitle(), kTitle + " – haus.txt");
        QCOMPARE(Form1->windowTitle(), kTitle + " – haus.txt");

        const QList<QByteArray> lines = bytesOf(file).split('\n');
        QVERIFY2(lines.value(0).startsWith("# n-Eck 0.1.0, 20"), lines.value(0).constData());
        QCOMPARE(lines.mid(1), (QList<QByteArray>{"# y: 5 Werte, z: 4 Werte", "0\t0", "1.5e2\t0",
                                                  "+150\t150", " 7\t150.000", "0.0\t", ""}));

        // An edit marks the title; saving again clears the mark.
        typeValues(Form1->EditListBox2, 4, {"5"});
        QCOMPARE(window.frame->windowTitle(), kTitle + " – haus.txt*");
        window.keys(Qt::CTRL | Qt::Key_S);
        QCOMPARE(window.frame->windowTitle(), kTitle + " – haus.txt");
        ModalAnswerer none(QStringList{});
        window.keys(Qt::CTRL | Qt::Key_Q);
        QCOMPARE(none.shown.size(), 0);
        QVERIFY(!Form1->isVisible());
    }
    // The next start with the file.
    FramedWindow again({file});
    QVERIFY(again.shown);
    QCOMPARE(itemsOf(Form1->EditListBox1).join('|'), QString("0|1.5e2|+150| 7|0.0|"));
    QCOMPARE(itemsOf(Form1->EditListBox2).join('|'), QString("0|0|150|150.000|5|"));
    QCOMPARE(again.frame->windowTitle(), kTitle + " – haus.txt");
    const QByteArray saved = bytesOf(file);
    again.keys(Qt::CTRL | Qt::Key_S);
    // Saved unchanged, the same bytes but for the date in the first line.
    QCOMPARE(bytesOf(file).mid(bytesOf(file).indexOf('\n')), saved.mid(saved.indexOf('\n')));
    QCOMPARE(RecentFiles::List(), QStringList{file});
    QMenu *recent = again.frame->findChild<QMenu *>("recentFiles");
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 1);
    QCOMPARE(recent->actions().front()->text(), "&1 " + file);
}

void Form1FrameTest::werteReadsTheSavedFileAndItsFilesOpen()
{
    // n-eck-werte computes the design polygon from the file the window saves.
    const QString saved = path("design.txt");
    {
        FramedWindow window;
        QVERIFY(window.shown);
        DialogAnswers answers({DialogAnswers::file(saved)});
        window.keys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QVERIFY(answers.done());
    }
    QProcess werte;
    // The --format csv option makes the report easy to search: each result is a name, a comma and
    // the value.
    werte.start(NECK_WERTE, {"--format", "csv", saved});
    QVERIFY(werte.waitForFinished(30000));
    QCOMPARE(werte.exitCode(), 0);
    const QString report = QString::fromUtf8(werte.readAllStandardOutput());
    // The line end belongs to the search, so 112500 would not pass for 11250.
    QVERIFY2(report.contains("A,11250\n"), qPrintable(report));
    QVERIFY2(report.contains("corners,6"), qPrintable(report));

    // A file as people write them for n-eck-werte: a byte order mark, comments, blank lines,
    // blanks or a semicolon between the numbers, decimal commas, Windows line ends. The blank
    // lines stand at the end: between corners n-eck-werte starts another ring there.
    const QString typed = path("handgeschrieben.csv");
    writeFile(typed, "\xEF\xBB\xBF# Querschnitt\r\n0 0\r\n4;0\r\n  4,5   3  \r\n# Ende\r\n"
                     "0\t3,25\r\n\r\n\r\n");
    // Here only the exit code counts: the program has to accept the same file the window opens
    // next. The process object can be used again because the first run has finished.
    werte.start(NECK_WERTE, {typed});
    QVERIFY(werte.waitForFinished(30000));
    QCOMPARE(werte.exitCode(), 0);

    FramedWindow window;
    QVERIFY(window.shown);
    DialogAnswers answers({DialogAnswers::file(typed)});
    window.keys(Qt::CTRL | Qt::Key_O);
    QVERIFY(answers.done());
    // Four rows are left besides the empty one; comments and blank lines give none. The comma in
    // "4,5" is part of the number and stays as written, while the semicolon in "4;0" separates the
    // columns.
    QCOMPARE(itemsOf(Form1->EditListBox1), (QStringList{"0", "4", "4,5", "0", ""}));
    QCOMPARE(itemsOf(Form1->EditListBox2), (QStringList{"0", "0", "3", "3,25", ""}));
    QCOMPARE(window.frame->windowTitle(), kTitle + " – handgeschrieben.csv");
}

// A refused save has to leave no file behind and the title without a name. Two texts are tried,
// each with its own message.
void Form1FrameTest::textsTheFormatCannotHoldAreRefused()
{
    const QString file = path("nie.txt");
    FramedWindow window;
    QVERIFY(window.shown);
    // Texts the edit line cannot make, but a paste or a program can.
    Form1->EditListBox2->Items.Put(2, "50\t1");
    // The name is asked for first and the refusal follows, so two answers are needed.
    DialogAnswers answers({DialogAnswers::file(file), DialogAnswers::button("OK")});
    window.keys(Qt::CTRL | Qt::Key_S);
    QVERIFY(answers.done());
    QCOMPARE(answers.seen.size(), 2);
    QVERIFY2(answers.seen[1].contains("Zeile 3 kann nicht gespeichert werden: ein Wert enthält "
                                      "einen Tabulator oder einen Zeilenumbruch."),
             qPrintable(answers.seen[1]));
    QVERIFY(!QFile::exists(file));
    QCOMPARE(window.frame->windowTitle(), kTitle);

    Form1->EditListBox2->Items.Put(2, "50");
    Form1->EditListBox1->Items.Put(4, " #5");
    // The same queue goes on, and `seen` keeps the earlier entries. The second attempt's file
    // dialog is seen[2] and its message seen[3].
    answers.then(DialogAnswers::file(file));
    answers.then(DialogAnswers::button("OK"));
    window.keys(Qt::CTRL | Qt::Key_S);
    QVERIFY(answers.done());
    QVERIFY2(answers.seen[3].contains("Zeile 5 kann so nicht gespeichert werden"),
             qPrintable(answers.seen[3]));
    QVERIFY(!QFile::exists(file));
}

void Form1FrameTest::failedSaveKeepsTheOldFileAndTheLists_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    // The reasons the file system gives are Qt's, in its German texts.
    QTest::newRow("folder vanished")
        << "vanished"
        << "Die Datei oder das Verzeichnis konnte nicht gefunden werden";
    QTest::newRow("folder nobody may write to") << "proc"
                                                << "";
    QTest::newRow("read-only folder") << "read-only"
                                      << "Zugriff verweigert";
    // No tiny file system without root: the process's file size limit makes the write fail
    // halfway, as a full disk does.
    QTest::newRow("disk full") << "full"
                               << "File too large";
}

// Saves once successfully, changes the lists, makes the next save fail and compares. The old file,
// the lists and the star all have to be as they were before the attempt, so that the user can try
// again elsewhere.
void Form1FrameTest::failedSaveKeepsTheOldFileAndTheLists()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    if (failure == "read-only" && geteuid() == 0)
        QSKIP("root writes into read-only folders");

    const QString folder = path("ordner");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/querschnitt.txt";
    FramedWindow window;
    QVERIFY(window.shown);
    DialogAnswers answers({DialogAnswers::file(file)});
    window.keys(Qt::CTRL | Qt::Key_S);
    QVERIFY(answers.done());
    // The bytes of the good save are what the folder has to hold after the bad one.
    const QByteArray before = bytesOf(file);
    QVERIFY(!before.isEmpty());

    // Index 6 is the empty row after the design's six, so the value adds a row. The new content is
    // therefore longer than the old, which the size limit below relies on.
    typeValues(Form1->EditListBox1, 6, {"75"});
    const QStringList y = itemsOf(Form1->EditListBox1);
    const QStringList z = itemsOf(Form1->EditListBox2);

    struct rlimit limit {
    };
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is changed, and the process may raise that again up to the hard one. The
    // old value is kept to put back.
    const struct rlimit usual = limit;
    if (failure == "vanished")
        QVERIFY(QDir(folder).removeRecursively());
    if (failure == "read-only")
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    if (failure == "full") {
        // Going over the limit raises SIGXFSZ, which by default ends the process. When it is
        // ignored, the write fails with an error instead, and that is what the window has to
        // report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Exactly the old file's size: the longer new content hits the limit after part of it is
        // written.
        limit.rlim_cur = static_cast<rlim_t>(before.size());
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    if (failure == "proc") {
        // Nobody, root included, can create a file in /proc. Speichern unter is used because the
        // target is another path; the window's own file is not touched.
        answers.then(DialogAnswers::file("/proc/querschnitt.txt"));
        answers.then(DialogAnswers::button("OK"));
        window.keys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    } else {
        answers.then(DialogAnswers::button("OK"));
        window.keys(Qt::CTRL | Qt::Key_S);
    }
    // Put back before the next check that could leave the test. The limit holds for the whole
    // process and would hit every later write.
    setrlimit(RLIMIT_FSIZE, &usual);
    // Gives the folder its write permission again, so that the temporary folder can be cleared
    // away. Where the folder has vanished the call has no effect.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(answers.done());
    const QString shown = answers.seen.last();
    QVERIFY2(shown.contains("konnte nicht gespeichert werden") && shown.contains(reason),
             qPrintable(shown));
    QCOMPARE(itemsOf(Form1->EditListBox1), y);
    QCOMPARE(itemsOf(Form1->EditListBox2), z);
    // Even after a failed Speichern unter the window keeps its old file name, and the changes
    // still count as unsaved.
    QVERIFY(window.frame->windowTitle().endsWith("querschnitt.txt*"));
    if (failure == "vanished")
        QVERIFY(!QDir(folder).exists());
    else
        QCOMPARE(bytesOf(file), before);
    // Nothing half-written is left beside it.
    if (failure != "vanished")
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"querschnitt.txt"});
}

void Form1FrameTest::failedOpenKeepsTheLists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // none: no file
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << "fehlt.txt" << QByteArray()
                                  << "Die Datei oder das Verzeichnis konnte nicht gefunden werden";
    QTest::newRow("a folder") << "ordner.txt" << QByteArray("/") << "Sie ist ein Ordner.";
    QTest::newRow("not UTF-8") << "latin1.txt" << QByteArray("1\t2\n\xE4\t3\n")
                               << "Sie ist kein UTF-8-Text.";
    QTest::newRow("item too long")
        << "lang.txt" << QByteArray("1\t2\n3\t" + QByteArray(256, '4') + "\n")
        << "In Zeile 2 ist ein Wert länger als 255 Zeichen.";
    QTest::newRow("too many rows") << "viel.txt" << QByteArray("1\t1\n").repeated(65537)
                                   << "Die Datei hat mehr als 65536 Zeilen.";
    // Endless input: read in pieces up to the size no section file can pass, then refused.
    QTest::newRow("a link to /dev/zero")
        << "null.txt" << QByteArray("->/dev/zero")
        << "Sie ist größer als 133890048 Bytes, mehr, als 65536 Zeilen mit den längsten Werten "
           "füllen.";
}

void Form1FrameTest::failedOpenKeepsTheLists()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString file = path(name);
    if (content == "/")
        QVERIFY(QDir().mkpath(file));
    else if (content.startsWith("->"))
        QVERIFY(QFile::link(QString::fromUtf8(content.mid(2)), file));
    else if (!content.isEmpty())
        writeFile(file, content);

    FramedWindow window;
    QVERIFY(window.shown);
    const QStringList y = itemsOf(Form1->EditListBox1);
    DialogAnswers answers({DialogAnswers::button("OK")});
    window.frame->OpenFile(file);
    QVERIFY(answers.done());
    QVERIFY2(
        answers.seen.last().contains("„" + name + "“ konnte nicht geöffnet werden.\n" + reason),
        qPrintable(answers.seen.last()));
    QCOMPARE(itemsOf(Form1->EditListBox1), y);
    QCOMPARE(window.frame->windowTitle(), kTitle);
    QCOMPARE(filesUnder(configHome_).join('|'), QString());
}

// Goes through the three answers to the question, with Neu, Öffnen and closing in turn. One queue
// serves them all, so the number of dialogs seen so far also tells whether one came that should
// not have.
void Form1FrameTest::unsavedChangesAreAskedAboutOnceAFileIsOpen()
{
    const QString file = path("frage.txt");
    writeFile(file, "0\t0\n10\t0\n10\t10\n");
    FramedWindow window({file});
    QVERIFY(window.shown);
    typeValues(Form1->EditListBox1, 2, {"20"});
    const QStringList edited = itemsOf(Form1->EditListBox1);

    // Neu: Abbrechen keeps the lists, Verwerfen empties them.
    DialogAnswers answers({DialogAnswers::button("&Abbrechen")});
    window.keys(Qt::CTRL | Qt::Key_N);
    QVERIFY(answers.done());
    // An entry of `seen` holds the dialog's class, its title and its text.
    QCOMPARE(answers.seen.last(), "QMessageBox: " + kTitle + ": Änderungen speichern?");
    QCOMPARE(itemsOf(Form1->EditListBox1), edited);
    answers.then(DialogAnswers::button("&Verwerfen"));
    window.keys(Qt::CTRL | Qt::Key_N);
    QVERIFY(answers.done());
    QCOMPARE(itemsOf(Form1->EditListBox1), QStringList{""});
    QCOMPARE(window.frame->windowTitle(), kTitle);
    // Verwerfen drops the changes from the window only; the file keeps the content it was opened
    // with.
    QCOMPARE(bytesOf(file), QByteArray("0\t0\n10\t0\n10\t10\n"));

    // The buttons of the question; Öffnen asks as well. (Typed into one empty list, the value
    // would make the refresh's error; a paste puts it in without one.)
    Form1->EditListBox1->Items.Insert(0, "1");
    answers.then([](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        QStringList texts;
        for (QAbstractButton *button : box->buttons())
            texts << button->text();
        // The order of the buttons depends on the platform's style, so the texts are sorted before
        // they are compared.
        texts.sort();
        QCOMPARE(texts, (QStringList{"&Abbrechen", "&Speichern", "&Verwerfen"}));
        box->button(QMessageBox::Cancel)->click();
    });
    // No file is open after Neu, yet the question comes. This window has had a file, unlike the
    // one in the first test, where New dropped an edit without asking.
    window.keys(Qt::CTRL | Qt::Key_O);
    QVERIFY(answers.done());
    // Two questions from Neu and this one. After Abbrechen no file dialog has followed.
    QCOMPARE(answers.seen.size(), 3);

    // Closing with changes: Speichern asks for a name (after Neu there is no file) and saves.
    const QString second = path("zweite.txt");
    answers.then(DialogAnswers::button("&Speichern"));
    answers.then(DialogAnswers::file(second));
    // close() returns true only if the window agreed to go, so a cancelled or failed save would
    // show here.
    QVERIFY(window.frame->close());
    QVERIFY(answers.done());
    QVERIFY(bytesOf(second).endsWith("# y: 1 Werte, z: 0 Werte\n1\t\n"));
    // The recent files; Qt's own file dialog keeps its last folder in QtProject.conf.
    QCOMPARE(filesUnder(configHome_).join("|"), QString("n-eck/n-eck.ini|QtProject.conf"));
}

void Form1FrameTest::recoveryFileFollowsTheUnsavedChanges()
{
    const QString file = path("sicher.txt");
    writeFile(file, "0\t0\n10\t0\n10\t10\n");
    FramedWindow window({file});
    QVERIFY(window.shown);
    const QString recovery = window.frame->Recovery().Path();
    QVERIFY(recovery.startsWith(configHome_));
    typeValues(Form1->EditListBox2, 2, {"30"});
    // Not at once: the first change starts the wait.
    QVERIFY(!QFile::exists(recovery));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recovery), 10000);
    const std::optional<RecoveryFile::Content> kept = window.frame->Recovery().Read();
    QVERIFY(kept);
    QCOMPARE(kept->sourcePath, file);
    QCOMPARE(kept->lists.z, (std::vector<std::string>{"0", "0", "30"}));

    window.keys(Qt::CTRL | Qt::Key_S);
    QVERIFY(!QFile::exists(recovery));
    waitPastTheDelay();
    QVERIFY(!QFile::exists(recovery));
}

// A user typing on, a change every tenth of the wait, is still written within the wait: the
// first change starts it, and later ones do not put it off.
void Form1FrameTest::typingOnIsWrittenWithinTheDelay()
{
    const QString file = path("tippen.txt");
    writeFile(file, "0\t0\n10\t0\n10\t10\n");
    FramedWindow window({file});
    QVERIFY(window.shown);
    const QString recovery = window.frame->Recovery().Path();
    const int step = static_cast<int>(kWriteDelay.count() / 10);
    for (int i = 0; i < 200 && !QFile::exists(recovery); ++i) {
        Form1->EditListBox2->Items.Put(2, std::to_string(i));
        QTest::qWait(step);
    }
    QVERIFY2(QFile::exists(recovery), "not written while the changes went on");
}

// Saving before the wait is over ends the wait: no recovery file comes after the save.
void Form1FrameTest::saveWithinTheDelayLeavesNoRecoveryFile()
{
    const QString file = path("gleich.txt");
    writeFile(file, "0\t0\n10\t0\n10\t10\n");
    FramedWindow window({file});
    QVERIFY(window.shown);
    const QString recovery = window.frame->Recovery().Path();
    typeValues(Form1->EditListBox2, 2, {"30"});
    window.keys(Qt::CTRL | Qt::Key_S);
    QCOMPARE(window.frame->windowTitle(), kTitle + " – gleich.txt");
    waitPastTheDelay();
    QVERIFY(!QFile::exists(recovery));
}

// A value with a tab would read back as other rows: such lists are not written, the file
// written before stays whole, and the status bar says why.
void Form1FrameTest::unsavableRowLeavesTheRecoveryFileWhole()
{
    const QString file = path("tab.txt");
    writeFile(file, "0\t0\n10\t0\n10\t10\n");
    FramedWindow window({file});
    QVERIFY(window.shown);
    const QString recovery = window.frame->Recovery().Path();
    typeValues(Form1->EditListBox2, 2, {"30"});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recovery), 10000);
    const QByteArray before = bytesOf(recovery);

    // The picture's refresh finds no number there: its error box is answered with No.
    DialogAnswers noNumber;
    Form1->EditListBox2->Items.Put(1, "50\t1");
    QTRY_COMPARE_WITH_TIMEOUT(statusText(*window.frame),
                              QString("Die Wiederherstellungsdatei wurde nicht geschrieben: Zeile "
                                      "2 kann so nicht gespeichert werden. Die zuvor geschriebene "
                                      "bleibt erhalten."),
                              10000);
    QCOMPARE(bytesOf(recovery), before);
    const std::optional<RecoveryFile::Content> kept = window.frame->Recovery().Read();
    QVERIFY(kept);
    QCOMPARE(kept->lists.z, (std::vector<std::string>{"0", "0", "30"}));
    QCOMPARE(Form1->size(), QSize(711, 515));
}

// A write cut short (a full disk; here the process's file size limit) keeps the file written
// before, says so once in the status bar, and leaves nothing half-written beside it.
void Form1FrameTest::failedRecoveryWriteKeepsTheFileBefore()
{
    const QString file = path("gross.txt");
    writeFile(file, "0\t0\n10\t0\n10\t10\n");
    FramedWindow window({file});
    QVERIFY(window.shown);
    RecoveryFile &recovery = window.frame->Recovery();
    typeValues(Form1->EditListBox2, 2, {"30"});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recovery.Path()), 10000);
    const QByteArray before = bytesOf(recovery.Path());
    const QStringList files = QDir(recoveryFolder()).entryList(QDir::Files | QDir::Hidden);
    // About 200 kB to write, far more than the limit below lets through.
    Form1->EditListBox1->Items.InsertAll(0, std::vector<std::string>(20000, "12345.6789"));

    struct rlimit limit {
    };
    getrlimit(RLIMIT_FSIZE, &limit);
    const struct rlimit usual = limit;
    std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(before.size() + 50000);
    const auto writeLimited = [&] {
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool wrote = recovery.WriteNow();
        setrlimit(RLIMIT_FSIZE, &usual);
        return wrote;
    };
    const QString said = "Die Wiederherstellungsdatei wurde nicht geschrieben: File too large. "
                         "Die zuvor geschriebene bleibt erhalten.";
    QVERIFY(!writeLimited());
    QCOMPARE(bytesOf(recovery.Path()), before);
    QCOMPARE(QDir(recoveryFolder()).entryList(QDir::Files | QDir::Hidden), files);
    QCOMPARE(statusText(*window.frame), said);
    QCOMPARE(Form1->size(), QSize(711, 515));

    // Once: the next failure says nothing more; a write that succeeds ends the trouble.
    window.frame->findChild<QStatusBar *>("statusBar")->clearMessage();
    QVERIFY(!writeLimited());
    QCOMPARE(statusText(*window.frame), QString());
    QVERIFY(recovery.WriteNow());
    QCOMPARE(recovery.Read().value_or(RecoveryFile::Content{}).lists.y.size(), 20003u);
    QVERIFY(!writeLimited());
    QCOMPARE(statusText(*window.frame), said);
}

void Form1FrameTest::restoringChecksAsOpening_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    // The section's file, in the test's folder, which the data rows do not know yet.
    const QString source = QStringLiteral("@quelle@");
    QTest::newRow("70000 rows") << recoveryText(70000, 70000, true, source)
                                << "Die Datei hat mehr als 65536 Zeilen.";
    QTest::newRow("200000 rows") << recoveryText(200000, 200000, true, source)
                                 << "Die Datei hat mehr als 65536 Zeilen.";
    QTest::newRow("item too long")
        << recoveryText(1, 2, true, source).replace("# Ende", QByteArray(256, '7') + "\t1\n# Ende")
        << "In Zeile 2 ist ein Wert länger als 255 Zeichen.";
    QTest::newRow("not UTF-8")
        << recoveryText(2, 3, true, source).replace("# Ende", "\xE4\t3\n# Ende")
        << "Sie ist kein UTF-8-Text.";
}

// A recovery file that Öffnen would refuse is refused with Öffnen's reason, the lists stay as
// they are, and the file goes, so that it is not offered at every start.
void Form1FrameTest::restoringChecksAsOpening()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    writeFile(path("quelle.txt"), "0\t0\n");
    QVERIFY(QDir().mkpath(recoveryFolder()));
    const QString left = recoveryFolder() + "/1-1-1.txt";
    writeFile(left, content.replace("@quelle@", path("quelle.txt").toUtf8()));

    FramedWindow window({}, {DialogAnswers::button("OK")});
    QVERIFY(window.shown);
    QVERIFY(window.startAnswered);
    QCOMPARE(window.startSeen,
             QStringList{"QMessageBox: " + kTitle + ": Die Datei „" + left +
                         "“ konnte nicht geöffnet werden.\n" + reason +
                         "\nSie wird nicht wiederhergestellt und wurde entfernt."});
    QCOMPARE(itemsOf(Form1->EditListBox1).join('|'), QString("0|100|100|150|50|0|"));
    QCOMPARE(window.frame->windowTitle(), kTitle);
    QVERIFY(!QFile::exists(left));
}

void Form1FrameTest::cutRecoveryFileIsOfferedWithAWarning_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("missing"); // empty: whole
    QTest::addColumn<QStringList>("y");
    // The section's file, in the test's folder, which the data rows do not know yet.
    const QString source = QStringLiteral("@quelle@");
    QTest::newRow("whole") << recoveryText(3, 3, true, source) << QString()
                           << QStringList{"0", "1", "2", ""};
    // A write of 60000 rows that the disk cut after the third.
    QTest::newRow("rows cut off") << recoveryText(3, 60000, false, source)
                                  << "sie nennt y: 60000, z: 60000 Werte und enthält y: 3, z: 3"
                                  << QStringList{"0", "1", "2", ""};
    // The count says 3, but the third row may be cut in the middle.
    QTest::newRow("last line cut off")
        << recoveryText(3, 3, false, source) << "ihre letzte Zeile fehlt"
        << QStringList{"0", "1", "2", ""};
    QTest::newRow("cut before the count")
        << recoveryText(0, std::nullopt, false, source)
        << "ihr fehlt die Zeile mit der Zahl der Werte" << QStringList{""};
}

void Form1FrameTest::cutRecoveryFileIsOfferedWithAWarning()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, missing);
    QFETCH(QStringList, y);
    writeFile(path("quelle.txt"), "0\t0\n");
    QVERIFY(QDir().mkpath(recoveryFolder()));
    const QString left = recoveryFolder() + "/1-1-1.txt";
    writeFile(left, content.replace("@quelle@", path("quelle.txt").toUtf8()));

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    FramedWindow window({}, {[&icon](QDialog *dialog) {
                            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                                icon = box->icon();
                            DialogAnswers::button("&Wiederherstellen")(dialog);
                        }});
    QVERIFY(window.shown);
    QVERIFY(window.startAnswered);
    const QStringList &seen = window.startSeen;
    const QString asked = "QMessageBox: " + kTitle +
                          ": Das Programm wurde beendet, ohne die Änderungen an „quelle.txt“ zu "
                          "speichern.\n";
    const QString question = "Sollen sie wiederhergestellt werden?";
    if (missing.isEmpty()) {
        QCOMPARE(seen, QStringList{asked + question});
        QCOMPARE(icon, QMessageBox::Question);
    } else {
        QCOMPARE(seen,
                 QStringList{asked + "Achtung: die Wiederherstellungsdatei ist unvollständig (" +
                             missing +
                             "); wiederhergestellt wird nur, was sie "
                             "enthält.\n" +
                             question});
        QCOMPARE(icon, QMessageBox::Warning);
    }
    QCOMPARE(itemsOf(Form1->EditListBox1), y);
    QCOMPARE(window.frame->windowTitle(), kTitle + " – quelle.txt*");
    // The window goes on with the file it restored.
    QCOMPARE(window.frame->Recovery().Path(), left);
}

// Every running window keeps its own recovery file under a lock: a start offers the files of
// windows that are gone, one question each, and never touches those of running ones.
void Form1FrameTest::recoveryFilesOfRunningWindowsAreLeftAlone()
{
    QVERIFY(QDir().mkpath(recoveryFolder()));
    const QString folder = recoveryFolder();
    // A window that runs: its file and its lock, which this process holds.
    const QString running = folder + "/1-1-1.txt";
    writeFile(running, recoveryText(2, 2, true, path("laufend.txt")));
    QLockFile held(folder + "/1-1-1.lock");
    QVERIFY(held.tryLock());
    // Two windows that were killed: their locks name a process that is gone.
    const QString older = folder + "/2-2-2.txt";
    const QString newer = folder + "/3-3-3.txt";
    writeFile(older, recoveryText(4, 4, true, path("alt.txt")));
    writeFile(newer, recoveryText(5, 5, true, path("neu.txt")));
    for (const char *name : {"2-2-2", "3-3-3"})
        writeFile(folder + "/" + name + ".lock", "999999999\nn-eck\n\n");
    writeFile(folder + "/4-4-4.lock", "999999999\nn-eck\n\n");
    QFile stamped(older);
    QVERIFY(stamped.open(QIODevice::ReadWrite));
    QVERIFY(stamped.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                QFileDevice::FileModificationTime));
    stamped.close();
    const QByteArray runningBytes = bytesOf(running);

    // The newest first: kept for later; then the older one restored.
    FramedWindow window(
        {}, {DialogAnswers::button("S&päter"), DialogAnswers::button("&Wiederherstellen")});
    QVERIFY(window.shown);
    QVERIFY(window.startAnswered);
    const QStringList &seen = window.startSeen;
    QCOMPARE(seen.size(), 2);
    QVERIFY2(seen[0].contains("„neu.txt“"), qPrintable(seen[0]));
    QVERIFY2(seen[1].contains("„alt.txt“"), qPrintable(seen[1]));
    QCOMPARE(itemsOf(Form1->EditListBox1), (QStringList{"0", "1", "2", "3", ""}));
    QCOMPARE(window.frame->Recovery().Path(), older);
    // The lock of a window gone without a file is gone too; the file kept for later waits
    // unlocked for the next start.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"1-1-1.lock", "1-1-1.txt", "2-2-2.lock", "2-2-2.txt", "3-3-3.txt"}));

    // The changes go into the restored file; saving removes it, and only it.
    typeValues(Form1->EditListBox2, 0, {"9"});
    const auto firstZ = [&window] {
        const auto kept = window.frame->Recovery().Read();
        return kept && !kept->lists.z.empty() ? kept->lists.z.front() : std::string();
    };
    QTRY_COMPARE_WITH_TIMEOUT(firstZ(), std::string("9"), 10000);
    DialogAnswers save({DialogAnswers::file(path("alt.txt"))});
    window.keys(Qt::CTRL | Qt::Key_S);
    QVERIFY(!QFile::exists(older));
    QCOMPARE(bytesOf(running), runningBytes);
    QVERIFY(QFile::exists(newer));
    QVERIFY(held.isLocked());
}

// Without a recovery folder the window says so once, without a box, when the first file opens.
void Form1FrameTest::unwritableRecoveryFolderIsSaidOnce()
{
    QVERIFY(QDir().mkpath(configHome_ + "/n-eck"));
    // A file where the folder should be: no folder can be made there, whoever runs the test.
    writeFile(recoveryFolder(), "kein Ordner");
    const QString file = path("ohne.txt");
    writeFile(file, "0\t0\n10\t0\n10\t10\n");
    FramedWindow window;
    QVERIFY(window.shown);
    DialogAnswers none;
    QCOMPARE(statusText(*window.frame), QString());
    window.frame->OpenFile(file);
    QCOMPARE(statusText(*window.frame),
             "Ohne Wiederherstellungsdatei: Der Ordner „" + recoveryFolder() +
                 "“ kann nicht angelegt werden. Ungespeicherte Änderungen gehen verloren, wenn "
                 "das Programm abbricht.");
    QCOMPARE(Form1->size(), QSize(711, 515));
    QVERIFY(window.frame->menuBar()->geometry().bottom() < Form1->geometry().top());

    window.frame->findChild<QStatusBar *>("statusBar")->clearMessage();
    typeValues(Form1->EditListBox2, 2, {"30"});
    waitPastTheDelay();
    QCOMPARE(statusText(*window.frame), QString());
    QCOMPARE(none.seen, QStringList());
}

// A list of the recent files made by hand holds any number; the menu offers the first eight.
void Form1FrameTest::recentFilesAreAtMostEight()
{
    QStringList many;
    for (int i = 1; i <= 71; ++i)
        many << path(QStringLiteral("datei%1.txt").arg(i));
    {
        QSettings ini(configHome_ + "/n-eck/n-eck.ini", QSettings::IniFormat);
        ini.setValue("zuletztGeoeffnet", many);
    }
    QCOMPARE(RecentFiles::List(), many.mid(0, 8));
    FramedWindow window;
    QVERIFY(window.shown);
    QMenu *recent = window.frame->findChild<QMenu *>("recentFiles");
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 8);
    QCOMPARE(recent->actions().last()->text(), "&8 " + many[7]);
}

void Form1FrameTest::menuBerechnenIsTheButton()
{
    FramedWindow window;
    QVERIFY(window.shown);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    const QStringList byButton = results();
    const QImage pictureByButton = area().Image().copy();
    QCOMPARE(markerDifferences(markerPixels(178, 158)), QString());

    clickIntoList(Form1->EditListBox2); // erases the marker
    QCOMPARE(markerDifferences({}), QString());
    window.keys(QKeyCombination(Qt::Key_F9));
    QCOMPARE(results(), byButton);
    QVERIFY(area().Image() == pictureByButton);

    // An edit still open is stored first, as the button's press stores it.
    QList<QStringList> afterEdit;
    for (const bool byMenu : {false, true}) {
        setLists(designY, designZ);
        clickRow(Form1->EditListBox1, 1);
        typing::typeKeys("110");
        QVERIFY(Form1->EditListBox1->IsEditing());
        if (byMenu)
            window.keys(QKeyCombination(Qt::Key_F9));
        else
            QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        afterEdit << itemsOf(Form1->EditListBox1) + results();
    }
    QCOMPARE(afterEdit[1], afterEdit[0]);
    QCOMPARE(afterEdit[0].value(1), QString("110"));

    // The same error, from the same place, as the button's.
    Form1->EditListBox1->Items.Put(1, "abc");
    QStringList texts;
    for (const auto &run :
         {std::function<void()>([] { QTest::mouseClick(Form1->Button1, Qt::LeftButton); }),
          std::function<void()>([&window] { window.command("&Berechnen")->trigger(); })}) {
        ModalAnswerer answerer({"&No"});
        run();
        QTRY_COMPARE(answerer.shown.size(), 1);
        texts << answerer.shown.front().text;
    }
    QCOMPARE(texts[1], texts[0]);
    QVERIFY(texts[0].startsWith("'abc' is not a legal floating point value at "));
}

void Form1FrameTest::exportedPictureIsTheDrawingArea()
{
    FramedWindow window;
    QVERIFY(window.shown);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    const QImage picture = area().Image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(kAreaPixels, kAreaPixels));

    const QString png = path("bild.png");
    DialogAnswers answers({DialogAnswers::file(png)});
    window.command("Bild e&xportieren…")->trigger();
    QVERIFY(answers.done());
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), picture);

    const QString svg = path("bild.svg");
    answers.then(DialogAnswers::file(svg));
    window.command("Bild e&xportieren…")->trigger();
    QVERIFY(answers.done());
    // The drawing in lines (picture_export_test), the area at one unit per pixel with the axes
    // and their numbers around it.
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QVERIFY(renderer.viewBoxF().contains(QRectF(QPointF(0, 0), QSizeF(picture.size()))));
    QCOMPARE(renderer.defaultSize(), renderer.viewBox().size());
}

void Form1FrameTest::printPreviewShowsOnePageWithThePicture()
{
    FramedWindow window;
    QVERIFY(window.shown);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    const QString pdf = path("seite.pdf");
    int pages = -1;
    // The step drives the preview from inside while trigger() is still waiting: it counts the
    // pages, sends the page to a PDF file instead of a printer, and rejects the dialog so that
    // trigger() can return. The captured references stay valid because of that wait.
    DialogAnswers answers({[&](QDialog *dialog) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(dialog);
        QVERIFY(preview);
        auto *widget = preview->findChild<QPrintPreviewWidget *>();
        QVERIFY(widget);
        pages = widget->pageCount();
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(pdf);
        widget->print();
        preview->reject();
    }});
    window.command("Druck&vorschau")->trigger();
    QVERIFY(answers.done());
    QCOMPARE(pages, 1);
    const QByteArray document = bytesOf(pdf);
    QVERIFY(document.startsWith("%PDF"));
    // The line end after "/Page" keeps the "/Pages" entry, which groups the pages, out of the
    // count.
    QCOMPARE(document.count("/Type /Page\n") + document.count("/Type /Page\r"), 1);
    // The drawing area's picture, at its own pixels.
    QVERIFY(document.contains("/Subtype /Image"));
    // The image is embedded with 401 by 401 pixels, so it was not resampled for the page.
    QVERIFY(document.contains("/Width 401"));
    QVERIFY(document.contains("/Height 401"));
}

void Form1FrameTest::helpShowsTheInformationAndTheGuide()
{
    FramedWindow window;
    QVERIFY(window.shown);
    // Starting the window already shows the information once, so the count is taken before the
    // command adds its own.
    const qsizetype before = window.started.answerer.shown.size();
    window.command("&Info")->trigger();
    QTRY_COMPARE(window.started.answerer.shown.size(), before + 1);
    // The first message is the one from the start; the menu has to show the same again.
    QCOMPARE(window.started.answerer.shown.last().message,
             window.started.answerer.shown.first().message);

    QString guide;
    DialogAnswers answers({[&guide](QDialog *dialog) {
        auto *browser = dialog->findChild<QTextBrowser *>("guide");
        QVERIFY(browser);
        guide = browser->toPlainText();
        dialog->reject();
    }});
    window.keys(QKeyCombination(Qt::Key_F1));
    QVERIFY(answers.done());
    QCOMPARE(answers.seen.value(0), QString("QDialog: Anleitung: "));
    // The guide has a German and an English part. Its text is compared through UTF-8 because of
    // the umlaut.
    for (const char *part : {"Bedienung", "Using the window", "Änderungen speichern?"})
        QVERIFY2(guide.contains(QString::fromUtf8(part)), part);
    // The section about installing is left out of the guide shown in the window.
    QVERIFY(!guide.contains("Install / Debian package"));
}

void Form1FrameTest::droppedFileOpens()
{
    const QString file = path("fallen.txt");
    writeFile(file, "1\t2\n3\t4\n5\t6\n");
    FramedWindow window;
    QVERIFY(window.shown);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    // A point over the drawing area in the frame's coordinates. The events go to the frame, which
    // has to take a file dropped anywhere over its content.
    const QPoint at = Form1->PaintBox1->mapTo(window.frame.get(), QPoint(200, 200));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window.frame.get(), &enter);
    // A real drag delivers the drop only if the entering was accepted, so this is checked before
    // the drop is sent.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(window.frame.get(), &drop);
    // Waits for the rows, since the file may be opened after the drop event has been handled.
    QTRY_COMPARE(itemsOf(Form1->EditListBox1), (QStringList{"1", "3", "5", ""}));
    QCOMPARE(itemsOf(Form1->EditListBox2), (QStringList{"2", "4", "6", ""}));
    QCOMPARE(window.frame->windowTitle(), kTitle + " – fallen.txt");
}

void Form1FrameTest::drawingWithOneOutlineOpens_data()
{
    // The lists show a drawing's numbers with the separator set at the time, so the expected texts
    // differ between the rows: "120,5" and "120.5" are the same coordinate.
    QTest::addColumn<QString>("name");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QStringList>("y");
    QTest::addColumn<QStringList>("z");
    QTest::newRow("named .dxf, decimal comma")
        << "profil.dxf" << ',' << QStringList{"0,1", "120,5", "120,5", "0,1", ""}
        << QStringList{"-0,25", "-0,25", "80,75", "80,75", ""};
    // n-eck-werte knows a drawing by its text as well.
    QTest::newRow("named .txt, decimal point")
        << "profil-zeichnung.txt" << '.' << QStringList{"0.1", "120.5", "120.5", "0.1", ""}
        << QStringList{"-0.25", "-0.25", "80.75", "80.75", ""};
}

void Form1FrameTest::drawingWithOneOutlineOpens()
{
    QFETCH(QString, name);
    QFETCH(char, separator);
    QFETCH(QStringList, y);
    QFETCH(QStringList, z);
    FramedWindow window;
    QVERIFY(window.shown);
    // Set before the drawing is read, as the texts are made then. It is declared after the window
    // and so is put back before the window goes.
    SeparatorScope national(separator);
    // The start has shown a message of its own; only further ones would be errors of the import.
    const qsizetype messages = window.started.answerer.shown.size();
    DialogAnswers answers({openAsDrawing(drawing(name))});
    window.keys(Qt::CTRL | Qt::Key_O);
    QVERIFY(answers.done());
    QCOMPARE(itemsOf(Form1->EditListBox1), y);
    QCOMPARE(itemsOf(Form1->EditListBox2), z);
    // The refresh read every text as a number: no error, and the picture is drawn.
    QCOMPARE(answers.seen.size(), 1);
    QCOMPARE(window.started.answerer.shown.size(), messages);
    // The title marks a drawing as imported. The lists came from it, but Speichern does not write
    // back into it.
    QCOMPARE(window.frame->windowTitle(), kTitle + " – " + name + " (importiert)");
    QCOMPARE(RecentFiles::List(), QStringList{drawing(name)});

    // As read, the lists hold no changes: Neu asks nothing.
    window.keys(Qt::CTRL | Qt::Key_N);
    QCOMPARE(answers.seen.size(), 1);
    QCOMPARE(itemsOf(Form1->EditListBox1), QStringList{""});
    QCOMPARE(window.frame->windowTitle(), kTitle);
}

void Form1FrameTest::drawingArcsBecomeChords()
{
    FramedWindow window;
    QVERIFY(window.shown);
    window.frame->OpenFile(drawing("winkel.dxf"));
    QStringList y = itemsOf(Form1->EditListBox1);
    QStringList z = itemsOf(Form1->EditListBox2);
    // The empty row at the end is no corner and would not read as a number. takeLast removes it
    // and checks it in one go.
    QCOMPARE(y.takeLast(), QString());
    QCOMPARE(z.takeLast(), QString());
    QCOMPARE(y.size(), z.size());
    QVERIFY2(y.size() > 20, qPrintable(y.join(' ')));

    // The L's corners, in order, with the fillet's chords between (2, 1) and (1, 2).
    QStringList ends;
    for (const int i : {0, 1, 2, 3})
        ends << y[i] + " " + z[i];
    // The last three corners are counted from the end, because the number of chords between is not
    // fixed here. Index 3 is (2, 1) and index size - 3 is (1, 2).
    for (qsizetype i = y.size() - 3; i < y.size(); ++i)
        ends << y[i] + " " + z[i];
    QCOMPARE(ends, (QStringList{"0 0", "6 0", "6 1", "2 1", "1 2", "1 6", "0 6"}));
    // The fillet's radius 1 about (2, 2), and the L's size 6: chords stand off it by at most
    // a millionth of 6.
    const double tolerance = 6 / 1e6;
    // Walks the chords from (2, 1) to (1, 2). With radius 1, a distance of 6e-6 allows an angle of
    // about 0.00693 for each chord, so the quarter circle takes at least 227 of them.
    for (qsizetype i = 3; i + 3 < y.size(); ++i) {
        const double y0 = numberOf(y[i]), z0 = numberOf(z[i]);
        const double y1 = numberOf(y[i + 1]), z1 = numberOf(z[i + 1]);
        QVERIFY2(std::abs(std::hypot(y1 - 2, z1 - 2) - 1) < 1e-15, qPrintable(y[i + 1]));
        // Turning clockwise round the centre, from (2, 1) to (1, 2).
        QVERIFY((y0 - 2) * (z1 - 2) - (z0 - 2) * (y1 - 2) < 0);
        // The middle of a chord is where it stands furthest from the arc. The offset is the radius
        // less the middle's distance from the centre; it is above zero for any chord of some
        // length.
        const double offset = 1 - std::hypot((y0 + y1) / 2 - 2, (z0 + z1) / 2 - 2);
        QVERIFY2(offset > 0 && offset <= tolerance, qPrintable(QString::number(offset)));
    }
    // Every text is the shortest that reads back as its number.
    for (const QString &text : y + z)
        QCOMPARE(shortestText(numberOf(text)), text);
}

// A drawing can be read but not written. After an edit Speichern has to behave like the first save
// of a new text file and leave the drawing as it was.
void Form1FrameTest::drawingIsSavedAsATextFile()
{
    const QString dxf = drawing("profil.dxf");
    const QByteArray drawn = bytesOf(dxf);
    FramedWindow window;
    QVERIFY(window.shown);
    window.frame->OpenFile(dxf);
    typeValues(Form1->EditListBox1, 1, {"130"});
    QCOMPARE(window.frame->windowTitle(), kTitle + " – profil.dxf (importiert)*");

    // Speichern asks for a text file, named as the drawing, in its folder.
    const QString text = path("profil.txt");
    // Filled in while the dialog is open, before the answer replaces the name the window has
    // proposed.
    QString proposed;
    DialogAnswers answers({[&proposed, text](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        QCOMPARE(files->nameFilters(), QStringList{"Querschnitte (*.txt *.csv)"});
        // The name of the input line in Qt's own file dialog. It can be found because main turns
        // native dialogs off.
        auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        proposed = files->directory().filePath(name->text());
        DialogAnswers::file(text)(dialog);
    }});
    window.keys(Qt::CTRL | Qt::Key_S);
    QVERIFY(answers.done());
    QCOMPARE(proposed, drawing("profil.txt"));
    QCOMPARE(bytesOf(dxf), drawn);
    // The edited 130 stands in the second row; the other numbers are the drawing's own. The first
    // line is not compared, as it holds the date.
    QVERIFY2(bytesOf(text).endsWith("# y: 4 Werte, z: 4 Werte\n0.1\t-0.25\n130\t-0.25\n"
                                    "120.5\t80.75\n0.1\t80.75\n"),
             bytesOf(text).constData());
    QCOMPARE(window.frame->windowTitle(), kTitle + " – profil.txt");
    // The name was proposed in the drawings' folder but another was chosen, so nothing may have
    // been written there.
    QVERIFY(!QFile::exists(drawing("profil.txt")));
}

void Form1FrameTest::refusedDrawingKeepsTheLists_data()
{
    // Each row is a drawing the window refuses and the full reason the message has to give.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("two outlines") << "zwei.dxf"
                                  << "Die Zeichnung enthält 2 Umrisse, davon 0 Löcher; das "
                                     "Fenster rechnet mit einem Umriss, n-eck-werte berechnet sie "
                                     "alle.";
    QTest::newRow("a plate with a hole")
        << "lochblech.dxf"
        << "Die Zeichnung enthält 2 Umrisse, davon 1 Loch; das Fenster rechnet mit einem "
           "Umriss, n-eck-werte berechnet sie alle.";
    // The reader's own words, one fault a line.
    QTest::newRow("an open chain")
        << "offen.dxf"
        << "LINE 2F on layer '0' at (0, 0): the outline is open: this end meets no other\n"
           "LINE 31 on layer '0' at (0, 5): the outline is open: this end meets no other";
    // The limit is the same 65536 as for the rows of a text file.
    QTest::newRow("more corners than a list holds") << "vieleck.dxf"
                                                    << "Die Zeichnung hat mehr als 65536 Ecken.";
    // Plain rows of corners under a .dxf name: the name alone makes the window read the file as a
    // drawing, and that fails.
    QTest::newRow("corners named .dxf")
        << "ecken.dxf"
        << "the text is no ASCII DXF drawing (no ENTITIES section or no EOF)";
}

void Form1FrameTest::refusedDrawingKeepsTheLists()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    const QString file = path("vorher.txt");
    writeFile(file, "0\t0\n10\t0\n10\t10\n");
    writeFile(path("ecken.dxf"), "0\t0\n10\t0\n10\t10\n");
    // The drawings are in the shared folder except for ecken.dxf, which this test has just written
    // to its own.
    const QString dxf = QFile::exists(drawing(name)) ? drawing(name) : path(name);
    FramedWindow window({file});
    QVERIFY(window.shown);
    const QStringList y = itemsOf(Form1->EditListBox1);
    const QStringList z = itemsOf(Form1->EditListBox2);
    // Makes sure that the first file is really open; otherwise unchanged lists would say little.
    QCOMPARE(y, (QStringList{"0", "10", "10", ""}));

    DialogAnswers answers({openAsDrawing(dxf), DialogAnswers::button("OK")});
    window.keys(Qt::CTRL | Qt::Key_O);
    QVERIFY(answers.done());
    // The file dialog and one message, even where the reason names two faults.
    QCOMPARE(answers.seen.size(), 2);
    QCOMPARE(answers.seen.last(), "QMessageBox: " + kTitle + ": Die Datei „" + name +
                                      "“ konnte nicht geöffnet werden.\n" + reason);
    QCOMPARE(itemsOf(Form1->EditListBox1), y);
    QCOMPARE(itemsOf(Form1->EditListBox2), z);
    QCOMPARE(window.frame->windowTitle(), kTitle + " – vorher.txt");
    // The refused drawing is not added; the file opened before stays the only entry.
    QCOMPARE(RecentFiles::List(), QStringList{file});
}

// Sets up the surroundings in an order that matters. The environment variable is in place before
// the application object and any window exist, so no settings are looked for elsewhere, and the
// temporary folder is declared first so that it outlives them all.
int main(int argc, char *argv[])
{
    // The settings and the recovery file of this test, never the user's.
    QTemporaryDir config;
    // Only the path is needed here; init creates the folder anew before each test.
    const QString home = config.filePath("config");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));
    // The dialog steps work on Qt's own widgets, such as the file dialog's filters and name line,
    // which a native dialog would not offer.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    Form1FrameTest test(home);
    // The return value is the number of failed tests, so any failure gives a non-zero exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "form1_frame_test.moc"
