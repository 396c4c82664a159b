// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a file for the lists in bounded pieces: rows are counted as the section reader
// counts them, and a file past the limits is refused as soon as it passes them, endless input
// included, never by running out of memory.

#include "window/section_reading.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace
{

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

const QString kTooLarge = QStringLiteral("Sie ist größer als 133890048 Bytes, mehr, als 65536 "
                                         "Zeilen mit den längsten Werten füllen.");

// Writes rows into the pipe `path` until its reader has gone, from a thread of its own.
class EndlessRows
{
public:
    explicit EndlessRows(QString path) : path_(std::move(path))
    {
        std::signal(SIGPIPE, SIG_IGN);
        writer_ = std::thread([this] { run(); });
    }
    ~EndlessRows()
    {
        stop_ = true;
        writer_.join();
    }

private:
    void run()
    {
        // Not blocking on the open: a reader that never comes must not keep the test waiting.
        int fd = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fd < 0 && !stop_ && std::chrono::steady_clock::now() < deadline) {
            fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (fd < 0)
            return;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const QByteArray rows = QByteArray("1\t1\n").repeated(1024);
        while (!stop_ && ::write(fd, rows.constData(), static_cast<size_t>(rows.size())) > 0) {
        }
        ::close(fd);
    }

    QString path_;
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

} // namespace

class SectionReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rowsCountedAsTheReaderCounts_data();
    void rowsCountedAsTheReaderCounts();
    void endlessInputIsRefusedAtTheLimit_data();
    void endlessInputIsRefusedAtTheLimit();
    void utf8CheckedAcrossPieces();
    void severalMaterialsAreRefused_data();
    void severalMaterialsAreRefused();

private:
    std::unique_ptr<QTemporaryDir> temp_;
};

void SectionReadingTest::init()
{
    temp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temp_->isValid());
}

void SectionReadingTest::rowsCountedAsTheReaderCounts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("two rows") << QByteArray("1\t2\n3\t4\n");
    QTest::newRow("three rows") << QByteArray("1\t2\n3\t4\n5\t6\n");
    QTest::newRow("comments and blank lines")
        << QByteArray("# a\n\n   \n1\t2\n  # b\n3\t4\n#\t\n\t#\n");
    QTest::newRow("byte order mark before a comment") << QByteArray("\xEF\xBB\xBF# x\n1 2\n3 4\n");
    QTest::newRow("not quite a byte order mark") << QByteArray("\xEF\xBB# x\n1 2\n3 4\n");
    QTest::newRow("CR LF and a CR alone") << QByteArray("1\t2\r\n3\t4\r\n\r\n");
    QTest::newRow("a tab alone is a row") << QByteArray("\t\n1\t2\n3\t4\n");
    QTest::newRow("a tab alone in the window's own file")
        << QByteArray("# y: 3 Werte, z: 3 Werte\n\t\n1\t2\n3\t4\n");
    QTest::newRow("column names") << QByteArray("y;z\n1;2\n3;4\n");
    QTest::newRow("quotes and separators only") << QByteArray("1 2\n\"\";\"\"\n;\n3 4\n");
    QTest::newRow("no line end at the end") << QByteArray("1\t2\n3\t4\n5");
    QTest::newRow("blanks around") << QByteArray("  1   2  \n 3;4 \n  \n");
}

// The count while reading is checked against the reader itself: a file is refused for its
// rows exactly when the reader gives more rows than the limit, and the early count never
// refuses a file whose rows the reader would take.
void SectionReadingTest::rowsCountedAsTheReaderCounts()
{
    QFETCH(QByteArray, text);
    const QString file = temp_->filePath("ecken.txt");
    writeFile(file, text);
    constexpr int kMaxRows = 2;
    const FileBytes read = ReadFileBytes(file, kMaxRows);
    const SectionLists lists =
        ReadSectionFile(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    const bool tooMany = std::max(lists.y.size(), lists.z.size()) > kMaxRows;
    if (!tooMany) {
        QCOMPARE(read.refusal.value_or(QString()), QString());
        QCOMPARE(read.bytes, text);
    }
    // Refused for its rows exactly then (another reason, such as no UTF-8, may come instead).
    const QString rows("Die Datei hat mehr als 2 Zeilen.");
    QCOMPARE(ReadSectionListsFile(file, kMaxRows).refusal.value_or(QString()) == rows, tooMany);
}

void SectionReadingTest::endlessInputIsRefusedAtTheLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a link to /dev/zero") << "zero" << kTooLarge;
    QTest::newRow("a sparse file of 1 GiB") << "sparse" << kTooLarge;
    // Rows without end from a pipe: refused at the row past the limit, long before its size.
    QTest::newRow("endless rows from a pipe") << "pipe"
                                              << "Die Datei hat mehr als 65536 Zeilen.";
}

void SectionReadingTest::endlessInputIsRefusedAtTheLimit()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString file = temp_->filePath("ohne-ende.txt");
    std::unique_ptr<EndlessRows> rows;
    if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", file));
    } else if (kind == "sparse") {
        QFile sparse(file);
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.resize(qint64{1} << 30));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        rows = std::make_unique<EndlessRows>(file);
    }
    const FileBytes read = ReadFileBytes(file, 65536);
    QCOMPARE(read.refusal.value_or(QString()), reason);
    QVERIFY(read.bytes.isEmpty());
}

// The UTF-8 check goes piece by piece; a character split between two pieces is still one.
void SectionReadingTest::utf8CheckedAcrossPieces()
{
    // Lines of five bytes: 2^20 is no multiple of five, so a piece ends inside an "ä".
    const QByteArray text = QByteArray("\xC3\xA4\t1\n").repeated(300000);
    const ReadLists read = SectionListsOf(text, 300000);
    QCOMPARE(read.refusal.value_or(QString()), QString());
    QCOMPARE(read.lists.y.size(), 300000u);
    QCOMPARE(SectionListsOf(text + "\xE4\t1\n", 400000).refusal.value_or(QString()),
             QString("Sie ist kein UTF-8-Text."));
}

void SectionReadingTest::severalMaterialsAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    const QByteArray ring = "0\t0\n1\t0\n0\t1\n";
    const QByteArray steel = "# material Stahl E=210000\n";
    const QByteArray concrete = "  # material Beton E=30000 nu=0.2\n";
    QTest::newRow("none") << ring << QString();
    QTest::newRow("one") << steel + ring + "\n" + ring << QString();
    QTest::newRow("one named twice") << steel + ring + "\n" + steel + ring << QString();
    QTest::newRow("a comment on materials") << "# materials: Stahl, Beton\n" + ring << QString();
    QTest::newRow("two") << steel + ring + "\n" + concrete + ring + "\n" + steel + ring
                         << QString::fromUtf8(
                                "Sie beschreibt einen Querschnitt aus 2 Werkstoffen („Stahl“, "
                                "„Beton“); das Fenster rechnet mit einem Werkstoff, n-eck-werte "
                                "berechnet ihn.");
}

// The lists hold one outline of one material; n-eck-werte computes the others.
void SectionReadingTest::severalMaterialsAreRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    const QString file = temp_->filePath("werkstoffe.txt");
    writeFile(file, text);
    const ReadLists read = ReadSectionListsFile(file, 65536);
    QCOMPARE(read.refusal.value_or(QString()), reason);
    if (reason.isEmpty())
        QVERIFY(!read.lists.y.empty());
}

QTEST_APPLESS_MAIN(SectionReadingTest)
#include "section_reading_test.moc"
