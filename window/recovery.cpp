// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/recovery.h"

#include "window/section_document.h"
#include "window/section_reading.h"

#include "classlib/handler_boundary.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace
{

constexpr std::string_view kSourcePrefix = "Datei: ";
constexpr std::string_view kEnd = "# Ende der Wiederherstellung\n";
const QString kSuffix = QStringLiteral(".txt");

QString lockPathOf(const QString &path)
{
    return path.chopped(kSuffix.size()) + QStringLiteral(".lock");
}

// Unique among the windows of every process: the process, its start and a count within it.
QString ownName()
{
    static std::atomic<int> made{0};
    return QStringLiteral("%1-%2-%3")
               .arg(QCoreApplication::applicationPid())
               .arg(QDateTime::currentMSecsSinceEpoch())
               .arg(++made) +
           kSuffix;
}

// A lock that no age makes stale: only the end of its process does (QLockFile sees that by
// the process id it keeps), never a window that has just been running for a while.
std::unique_ptr<QLockFile> lockFor(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(lockPathOf(path));
    lock->setStaleLockTime(0);
    return lock;
}

QString reasonNow(const QString &fallback)
{
    return errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : fallback;
}

} // namespace

RecoveryFile::RecoveryFile(QString folder, std::function<Content()> take,
                           std::chrono::milliseconds writeDelay, QObject *parent)
    : QObject(parent), folder_(std::move(folder)), path_(folder_ + QLatin1Char('/') + ownName()),
      take_(std::move(take))
{
    wait_.setSingleShot(true);
    wait_.setInterval(writeDelay);
    // A timer's call is a Qt frame: an error of the write (no memory for the text) is a failed
    // write, said as one, and never crosses it.
    connect(&wait_, &QTimer::timeout, this, [this] {
        if (const std::optional<CaughtError> error =
                CatchHandlerError("RecoveryFile.WriteNow", [this] { WriteNow(); }))
            failed(QString::fromStdString(error->message));
    });
}

RecoveryFile::~RecoveryFile() = default;

QString RecoveryFile::DefaultFolder()
{
    // Only asks where the settings would be; a QSettings that is never written writes nothing.
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("n-eck"),
                             QStringLiteral("n-eck"));
    return QFileInfo(settings.fileName()).absolutePath() + QStringLiteral("/wiederherstellung");
}

std::chrono::milliseconds RecoveryFile::WriteDelay() const
{
    return wait_.intervalAsDuration();
}

void RecoveryFile::SetWriteDelay(std::chrono::milliseconds delay)
{
    wait_.setInterval(delay);
}

std::optional<QString> RecoveryFile::Prepare()
{
    if (lock_ && lock_->isLocked())
        return std::nullopt;
    if (!QDir().mkpath(folder_))
        return QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden.").arg(folder_);
    lock_ = lockFor(path_);
    if (!lock_->tryLock())
        return QStringLiteral("Im Ordner „%1“ kann nicht geschrieben werden.").arg(folder_);
    return std::nullopt;
}

void RecoveryFile::Changed()
{
    // Started once, not again with every change: typing on must not put the write off.
    if (!wait_.isActive())
        wait_.start();
}

void RecoveryFile::Remove()
{
    wait_.stop();
    QFile::remove(path_);
    // The lock goes with the file: a clean end leaves nothing behind.
    if (lock_)
        lock_->unlock();
}

bool RecoveryFile::failed(const QString &why)
{
    emit writeFailed(why);
    return false;
}

bool RecoveryFile::WriteNow()
{
    wait_.stop();
    const Content content = take_();
    // The format holds no tab or line break in a value: such a row would read back as other
    // rows, so the file is not written at all.
    if (const std::optional<UnsavableRow> row = FindUnsavableRow(content.lists))
        return failed(QStringLiteral("Zeile %1 kann so nicht gespeichert werden.").arg(row->row));
    if (content.sourcePath.contains(QLatin1Char('\n')) ||
        content.sourcePath.contains(QLatin1Char('\r')))
        return failed(QStringLiteral("Der Name der Datei enthält einen Zeilenumbruch."));
    if (const std::optional<QString> why = Prepare())
        return failed(*why);

    const std::string heading = "n-Eck: Wiederherstellung\n# " + std::string(kSourcePrefix) +
                                content.sourcePath.toStdString();
    const std::string text = SectionFileText(content.lists, heading) + std::string(kEnd);
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // A write cut short by a full disk or a file size limit returns fewer bytes and sets no
    // error, and Qt 6.4's commit would put the cut file in place of the whole one.
    errno = 0;
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.flush()) {
        const QString why = reasonNow(file.errorString());
        file.cancelWriting();
        return failed(why);
    }
    if (!file.commit())
        return failed(reasonNow(file.errorString()));
    emit written();
    return true;
}

std::optional<RecoveryFile::Content> RecoveryFile::Read() const
{
    if (!QFile::exists(path_))
        return std::nullopt;
    Found found = ReadFound(path_);
    if (found.refusal)
        return std::nullopt;
    return std::move(found.content);
}

RecoveryFile::Found RecoveryFile::ReadFound(const QString &path)
{
    Found found;
    const FileBytes file = ReadFileBytes(path, SectionDocument::MaxRows);
    if (file.refusal) {
        found.refusal = file.refusal;
        return found;
    }
    ReadLists read = SectionListsOf(file.bytes, SectionDocument::MaxRows);
    if (read.refusal) {
        found.refusal = read.refusal;
        return found;
    }
    const std::string_view text(file.bytes.constData(),
                                static_cast<std::size_t>(file.bytes.size()));
    const auto counts = CountsOfText(text);
    if (!counts)
        found.incomplete = QStringLiteral("ihr fehlt die Zeile mit der Zahl der Werte");
    else if (counts->first != read.lists.y.size() || counts->second != read.lists.z.size())
        found.incomplete = QStringLiteral("sie nennt y: %1, z: %2 Werte und enthält y: %3, z: %4")
                               .arg(counts->first)
                               .arg(counts->second)
                               .arg(read.lists.y.size())
                               .arg(read.lists.z.size());
    else if (!text.ends_with(kEnd))
        found.incomplete = QStringLiteral("ihre letzte Zeile fehlt");
    found.content = Content{std::move(read.lists),
                            QString::fromStdString(CommentAfter(text, kSourcePrefix).value_or(""))};
    return found;
}

std::vector<RecoveryFile::LeftBehind> RecoveryFile::FindLeftBehind() const
{
    std::vector<LeftBehind> found;
    const QDir folder(folder_);
    // Newest first: the work last done is asked about first.
    for (const QFileInfo &info :
         folder.entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time)) {
        const QString path = info.absoluteFilePath();
        if (path == QFileInfo(path_).absoluteFilePath())
            continue;
        std::unique_ptr<QLockFile> lock = lockFor(path);
        if (lock->tryLock())
            found.push_back({path, std::move(lock)});
    }
    // A lock without its file: a window that had nothing to keep when it was killed.
    for (const QFileInfo &info :
         folder.entryInfoList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden)) {
        const QString file = info.absoluteFilePath().chopped(5) + kSuffix;
        if (QFile::exists(file) || file == QFileInfo(path_).absoluteFilePath())
            continue;
        std::unique_ptr<QLockFile> lock = lockFor(file);
        if (lock->tryLock())
            lock->unlock();
    }
    return found;
}

void RecoveryFile::Adopt(LeftBehind left)
{
    wait_.stop();
    if (lock_)
        QFile::remove(path_);
    lock_ = std::move(left.lock);
    path_ = std::move(left.path);
}
