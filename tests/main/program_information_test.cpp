// SPDX-License-Identifier: GPL-3.0-or-later

// `n-eck --help` and `n-eck --version` print their text and end with exit code 0 before
// anything of the window starts: without any display (no DISPLAY, no WAYLAND_DISPLAY, no
// platform named), where starting the window fails, and on the headless platform, where the
// window's information message would wait for an answer that never comes. A text that cannot be
// written fails the command, as it does for GNU programs.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace
{

constexpr int runMilliseconds = 20000;

} // namespace

class ProgramInformationTest : public QObject
{
    Q_OBJECT

private slots:
    void printsAndEnds_data();
    void printsAndEnds();
    void failsWhenTheTextCannotBeWritten();
};

void ProgramInformationTest::printsAndEnds_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("platform"); // empty: none at all
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QStringList>("named"); // what the text must name besides

    const QStringList helpNames = {"\n      --help ", "\n      --version ", "n-eck-werte",
                                   "man n-eck"};
    const QString versionLine = QStringLiteral("n-eck (n-Eck) %1").arg(NECK_VERSION);
    const QStringList versionNames = {"Copyright (C) ",
                                      "\nLicense GPL-3.0-or-later: ", "NO WARRANTY"};
    QTest::newRow("--help without a display") << "--help"
                                              << ""
                                              << "Usage: n-eck [FILE]" << helpNames;
    QTest::newRow("--version without a display") << "--version"
                                                 << "" << versionLine << versionNames;
    QTest::newRow("--help on the headless platform") << "--help"
                                                     << "offscreen"
                                                     << "Usage: n-eck [FILE]" << helpNames;
    QTest::newRow("--version on the headless platform")
        << "--version"
        << "offscreen" << versionLine << versionNames;
}

// The environment of a terminal on a machine without any display, or with the platform named.
QProcessEnvironment environmentWith(const QString &platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    if (!platform.isEmpty())
        environment.insert("QT_QPA_PLATFORM", platform);
    return environment;
}

void ProgramInformationTest::printsAndEnds()
{
    QFETCH(QString, option);
    QFETCH(QString, platform);
    QFETCH(QString, firstLine);
    QFETCH(QStringList, named);

    QProcess program;
    program.setProcessEnvironment(environmentWith(platform));
    program.start(NECK_PROGRAM, {option});
    QVERIFY(program.waitForStarted());
    const bool finished = program.waitForFinished(runMilliseconds);
    if (!finished) {
        program.kill();
        program.waitForFinished();
    }
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(finished, qPrintable("the window started: " + output + errors));

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(errors, QString());
    QVERIFY2(output.endsWith('\n'), qPrintable(output));
    QCOMPARE(output.section('\n', 0, 0), firstLine);
    for (const QString &name : named)
        QVERIFY2(output.contains(name), qPrintable(name + " is missing in:\n" + output));
}

void ProgramInformationTest::failsWhenTheTextCannotBeWritten()
{
    for (const char *option : {"--help", "--version"}) {
        QProcess program;
        program.setProcessEnvironment(environmentWith({}));
        // The device that is always full.
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
        program.start(NECK_PROGRAM, {QString::fromLatin1(option)});
        QVERIFY(program.waitForStarted());
        const bool finished = program.waitForFinished(runMilliseconds);
        if (!finished) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(finished, option);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
                 QStringLiteral("n-eck: write error: No space left on device\n"));
    }
}

QTEST_MAIN(ProgramInformationTest)
#include "program_information_test.moc"
