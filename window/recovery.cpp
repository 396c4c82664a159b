// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <utility>

namespace
{

// Writes the current lists to a side file after a delay and reads them back. Changed starts a
// single-shot timer whose timeout runs WriteNow; that calls take_ only then, so edits made during
// the wait are included. The source path travels in a comment line behind this prefix, which Read
// searches for again, so writer and reader must share it.
constexpr std::string_view kSourcePrefix = "Datei: ";

} // namespace

RecoveryFile::RecoveryFile(QString path, std::function<Content()> take, QObject *parent)
    : QObject(parent), path_(std::move(path)), take_(std::move(take))
{
    wait_.setSingleShot(true);
    wait_.setInterval(WriteDelayMilliseconds);
    connect(&wait_, &QTimer::timeout, this, &RecoveryFile::WriteNow);
}

QString RecoveryFile::DefaultPath()
{
    // Only asks where the settings would be; a QSettings that is never written writes nothing.
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("n-eck"),
                             QStringLiteral("n-eck"));
    return QFileInfo(settings.fileName()).absolutePath() + QStringLiteral("/wiederherstellung.txt");
}

void RecoveryFile::Changed()
{
    // A running wait is not restarted, otherwise steady typing would put the write off again and
    // again.
    if (!wait_.isActive())
        wait_.start();
}

void RecoveryFile::Remove()
{
    wait_.stop();
    QFile::remove(path_);
}

bool RecoveryFile::WriteNow()
{
    wait_.stop();
    const Content content = take_();
    // Checked before the file is opened, so an earlier recovery file stays as it was.
    if (FindUnsavableRow(content.lists))
        return false;
    // SectionFileText puts "# " only before the heading's first line, so the second line brings
    // its own.
    const std::string heading = "n-Eck: Wiederherstellung\n# " + std::string(kSourcePrefix) +
                                content.sourcePath.toStdString();
    const std::string text = SectionFileText(content.lists, heading);
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.data(), static_cast<qint64>(text.size()));
    // Qt 6.4's commit does not see a flush that failed halfway.
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<RecoveryFile::Content> RecoveryFile::Read() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return Content{ReadSectionFile(text),
                   QString::fromStdString(CommentAfter(text, kSourcePrefix).value_or(""))};
}
