// SPDX-License-Identifier: GPL-3.0-or-later

// The real n-eck program in child processes, played by the file driver plug-in: a section
// typed, saved and quit comes back byte for byte with `n-eck FILE`; the work of a program
// killed with unsaved changes comes back from the recovery file at the next start. Each run
// has its own XDG_CONFIG_HOME, so the settings and the recovery file are the test's.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace
{

constexpr int runMilliseconds = 60000;
const QString kTitle = QStringLiteral("Velmaro v0.1ß");
const QString kDesignY = QStringLiteral("y: 0|100|100|150|50|0|");
const QString kDesignZ = QStringLiteral("z: 0|0|50|150|100|50|");

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Program
{
public:
    Program(const QString &configHome, const QStringList &arguments, const QString &play,
            const QString &answers = {}, const QString &saveAs = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_PLUGIN_PATH", NECK_DRIVER_PLUGINS);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QPA_GENERIC_PLUGINS", "neckfiles");
        environment.insert("XDG_CONFIG_HOME", configHome);
        environment.insert("NECK_PLAY", play);
        environment.insert("NECK_ANSWERS", answers);
        environment.insert("NECK_SAVE_AS", saveAs);
        process.setProcessEnvironment(environment);
        process.start(NECK_PROGRAM, arguments);
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Waits for the program to end by itself; its report, one line each.
    QStringList finish()
    {
        const bool finished = process.waitForFinished(runMilliseconds);
        output += QString::fromUtf8(process.readAllStandardOutput());
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            qWarning() << "n-eck:" << output << process.readAllStandardError();
        return finished ? output.split('\n', Qt::SkipEmptyParts) : QStringList{"not finished"};
    }
    // Waits until the program has reported `line`.
    bool waitFor(const QString &line)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < runMilliseconds) {
            output += QString::fromUtf8(process.readAllStandardOutput());
            if (output.split('\n').contains(line))
                return true;
            process.waitForReadyRead(100);
        }
        return false;
    }

    QProcess process;
    QString output;
};

} // namespace

class FileProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void typedSavedAndStartedWithTheFile();
    void killedWorkComesBackFromTheRecoveryFile();
    void twoWindowsKeepTheirOwnWork();
    void endlessFileIsRefusedAndTheWindowGoesOn();

private:
    std::unique_ptr<QTemporaryDir> temp_;
    QString config() const { return temp_->filePath("config"); }
    QString recoveryFolder() const { return config() + "/n-eck/wiederherstellung"; }
    // Every file in the recovery folder, locks included.
    QStringList recoveryEntries() const
    {
        return QDir(recoveryFolder()).entryList(QDir::Files | QDir::Hidden);
    }
    // The recovery files' texts.
    QList<QByteArray> recoveryTexts() const
    {
        QList<QByteArray> texts;
        for (const QString &name : QDir(recoveryFolder()).entryList({"*.txt"}, QDir::Files))
            texts << bytesOf(recoveryFolder() + "/" + name);
        return texts;
    }
    QString writeDesign(const QString &name) const
    {
        const QString file = temp_->filePath(name);
        QFile design(file);
        if (design.open(QIODevice::WriteOnly))
            design.write("0\t0\n100\t0\n100\t50\n150\t150\n50\t100\n0\t50\n");
        return file;
    }
};

void FileProgramTest::init()
{
    temp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temp_->isValid());
}

void FileProgramTest::typedSavedAndStartedWithTheFile()
{
    const QString file = temp_->filePath("eck.txt");
    QStringList typed;
    {
        Program first(config(), {}, "edit,report,save,report,title,quit", {}, file);
        typed = first.finish();
        QCOMPARE(first.process.exitCode(), 0);
    }
    const QString y = QStringLiteral("y: 42|100|100|150|50|0|");
    QCOMPARE(typed,
             (QStringList{"edited", y, kDesignZ, y, kDesignZ, "title: " + kTitle + " – eck.txt"}));
    const QByteArray saved = bytesOf(file);
    QVERIFY2(saved.endsWith("# y: 6 Werte, z: 6 Werte\n42\t0\n100\t0\n100\t50\n150\t150\n50\t100\n"
                            "0\t50\n"),
             saved.constData());

    Program second(config(), {file}, "report,title,close");
    QCOMPARE(second.finish(), (QStringList{y, kDesignZ, "title: " + kTitle + " – eck.txt"}));
    QCOMPARE(second.process.exitCode(), 0);
    QCOMPARE(bytesOf(file), saved);
    QCOMPARE(recoveryEntries(), QStringList());
}

void FileProgramTest::killedWorkComesBackFromTheRecoveryFile()
{
    const QString file = writeDesign("design.txt");
    const QByteArray before = bytesOf(file);
    {
        Program killed(config(), {file}, "report,edit");
        QVERIFY(killed.waitFor("edited"));
        QTRY_COMPARE_WITH_TIMEOUT(recoveryTexts().size(), 1, 10000);
        ::kill(static_cast<pid_t>(killed.process.processId()), SIGKILL);
        QVERIFY(killed.process.waitForFinished());
        QCOMPARE(killed.process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(killed.output.split('\n', Qt::SkipEmptyParts),
                 (QStringList{kDesignY, kDesignZ, "edited"}));
    }
    QCOMPARE(bytesOf(file), before);

    // The next start, without arguments: restore, then close, which asks about the changes.
    Program next(config(), {}, "report,title,close", "&Wiederherstellen|&Verwerfen");
    const QStringList lines = next.finish();
    QCOMPARE(next.process.exitCode(), 0);
    QCOMPARE(lines, (QStringList{"box: Das Programm wurde beendet, ohne die Änderungen an "
                                 "„design.txt“ zu speichern.",
                                 "Sollen sie wiederhergestellt werden?", "y: 42|100|100|150|50|0|",
                                 kDesignZ, "title: " + kTitle + " – design.txt*",
                                 "box: Änderungen speichern?"}));
    // Discarded: the file as it was, and the recovery file and its lock gone with the clean
    // close.
    QCOMPARE(bytesOf(file), before);
    QCOMPARE(recoveryEntries(), QStringList());

    // A start after that offers nothing.
    Program clean(config(), {}, "report,close");
    QCOMPARE(clean.finish(), (QStringList{kDesignY, kDesignZ}));
}

// Two windows at once: each keeps its own recovery file under its own lock, so that neither
// writes over the other's work, and one's save removes its own file only. The lock of the
// window that was killed is taken over by the next start, which restores its work.
void FileProgramTest::twoWindowsKeepTheirOwnWork()
{
    const QString first = writeDesign("erste.txt");
    const QString second = writeDesign("zweite.txt");
    Program a(config(), {first}, "edit");
    QVERIFY(a.waitFor("edited"));
    QTRY_COMPARE_WITH_TIMEOUT(recoveryTexts().size(), 1, 10000);
    const QByteArray kept = recoveryTexts().constFirst();
    QVERIFY2(kept.contains("\n42\t0\n"), kept.constData());

    Program b(config(), {second}, "edit=77,wait,save,quit");
    QVERIFY(b.waitFor("edited"));
    QTRY_COMPARE_WITH_TIMEOUT(recoveryTexts().size(), 2, 10000);
    QVERIFY(recoveryTexts().contains(kept));
    QCOMPARE(recoveryEntries().filter(".lock").size(), 2);

    b.process.write("\n");
    QCOMPARE(b.finish(), QStringList{"edited"});
    QCOMPARE(b.process.exitCode(), 0);
    QVERIFY(bytesOf(second).contains("\n77\t0\n"));
    QCOMPARE(recoveryTexts(), QList<QByteArray>{kept});

    ::kill(static_cast<pid_t>(a.process.processId()), SIGKILL);
    QVERIFY(a.process.waitForFinished());
    // Its lock stays behind, naming a process that is gone.
    QCOMPARE(recoveryEntries().filter(".lock").size(), 1);

    Program next(config(), {}, "report,title,close", "&Wiederherstellen|&Verwerfen");
    QCOMPARE(
        next.finish(),
        (QStringList{"box: Das Programm wurde beendet, ohne die Änderungen an „erste.txt“ "
                     "zu speichern.",
                     "Sollen sie wiederhergestellt werden?", "y: 42|100|100|150|50|0|", kDesignZ,
                     "title: " + kTitle + " – erste.txt*", "box: Änderungen speichern?"}));
    QCOMPARE(recoveryEntries(), QStringList());
}

// `n-eck FILE` with a link to /dev/zero: read in pieces up to the limit, refused with a
// message, and the window works on with its lists.
void FileProgramTest::endlessFileIsRefusedAndTheWindowGoesOn()
{
    const QString endless = temp_->filePath("null.txt");
    QVERIFY(QFile::link("/dev/zero", endless));
    Program program(config(), {endless}, "report,title,close", "OK");
    QCOMPARE(program.finish(),
             (QStringList{"box: Die Datei „null.txt“ konnte nicht geöffnet werden.",
                          "Sie ist größer als 133890048 Bytes, mehr, als 65536 Zeilen mit den "
                          "längsten Werten füllen.",
                          kDesignY, kDesignZ, "title: " + kTitle}));
    QCOMPARE(program.process.exitCode(), 0);
}

QTEST_MAIN(FileProgramTest)
#include "file_program_test.moc"
