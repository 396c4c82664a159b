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

private:
    std::unique_ptr<QTemporaryDir> temp_;
    QString config() const { return temp_->filePath("config"); }
    QString recovery() const { return config() + "/n-eck/wiederherstellung.txt"; }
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
    QVERIFY(!QFile::exists(recovery()));
}

void FileProgramTest::killedWorkComesBackFromTheRecoveryFile()
{
    const QString file = temp_->filePath("design.txt");
    {
        QFile design(file);
        QVERIFY(design.open(QIODevice::WriteOnly));
        design.write("0\t0\n100\t0\n100\t50\n150\t150\n50\t100\n0\t50\n");
    }
    const QByteArray before = bytesOf(file);
    {
        Program killed(config(), {file}, "report,edit");
        QVERIFY(killed.waitFor("edited"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recovery()), 10000);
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
    // Discarded: the file as it was, and the recovery file gone with the clean close.
    QCOMPARE(bytesOf(file), before);
    QVERIFY(!QFile::exists(recovery()));

    // A start after that offers nothing.
    Program clean(config(), {}, "report,close");
    QCOMPARE(clean.finish(), (QStringList{kDesignY, kDesignZ}));
}

QTEST_MAIN(FileProgramTest)
#include "file_program_test.moc"
