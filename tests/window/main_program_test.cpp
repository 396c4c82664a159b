// SPDX-License-Identifier: GPL-3.0-or-later

// The real n-eck program in a child process, on the headless platform, with the start-up driver
// plug-in playing the user: the information message comes first and alone, titled with the
// program's path; the main window comes only after "Ok"; closing it ends the program with exit
// code 0. Qt's own options work, and no other argument changes anything.

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace
{

constexpr int runMilliseconds = 60000;

} // namespace

class MainProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void startsAndEnds_data();
    void startsAndEnds();
};

void MainProgramTest::startsAndEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("byEnvironment");

    const QStringList qtOptions = {"-platform", "offscreen", "-plugin", "neckdriver"};
    QTest::newRow("Qt options") << qtOptions << false;
    QTest::newRow("Qt environment") << QStringList() << true;
    QTest::newRow("other arguments are ignored")
        << qtOptions + QStringList{"--help", "corners.txt", "-x", "1,5"} << false;
}

void MainProgramTest::startsAndEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, byEnvironment);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_PLUGIN_PATH", NECK_DRIVER_PLUGINS);
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("QT_QPA_GENERIC_PLUGINS");
    if (byEnvironment) {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QPA_GENERIC_PLUGINS", "neckdriver");
    }

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(NECK_PROGRAM, arguments);
    QVERIFY(program.waitForStarted());
    const bool finished = program.waitForFinished(runMilliseconds);
    if (!finished)
        program.kill();
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(finished, qPrintable(output + errors));

    const QStringList expected = {
        "shown message visible=",
        "title " + QFileInfo(NECK_PROGRAM).canonicalFilePath(),
        "lines 5",
        "answered &Ok",
        "shown window:Form1 visible=",
        "painted Form1",
        "closing",
    };
    QCOMPARE(output.split('\n', Qt::SkipEmptyParts), expected);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(MainProgramTest)
#include "main_program_test.moc"
