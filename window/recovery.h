// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/section_file.h"

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The recovery file of one window: the lists with unsaved changes, written beside the program's
// settings so that a window that ends without a clean close (killed, crashed, or ended from the
// "Critical Error" box) loses at most the last WriteDelay of work. The next start offers it.
//
// Every running window has a file of its own in the recovery folder, named by its process and
// its start, and holds a lock beside it (QLockFile) for as long as the file is there; a window
// never reads, writes or removes a file whose lock another running window holds. The lock of a
// process that is gone is taken over by the next start, which offers that file.
//
// The file is the section format (section_file.h) with a comment naming the section's own
// file after the first line and a last line "# Ende der Wiederherstellung": a file whose count
// comment and rows disagree, or that lacks the last line, was cut while it was written (by a
// full disk, say) and is offered only with a warning. A write that fails keeps the file that was
// there before (QSaveFile) and says why through writeFailed.
//
// It is written at most every WriteDelay: the first change starts the wait, and the lists are
// taken when it is over, so that a user typing on writes once every WriteDelay, never per key,
// and never later than WriteDelay after the first change.
class RecoveryFile : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultWriteDelay{2000};

    struct Content {
        SectionLists lists;
        QString sourcePath; // the section's file; empty when it had none
    };

    // A recovery file as found on disk.
    struct Found {
        Content content;
        // Why the lists cannot take it (Öffnen's reasons); the content is then empty.
        std::optional<QString> refusal;
        // What is missing when the file was cut: empty when it is whole.
        QString incomplete;
    };

    // The file of a window that ended without a clean close, locked for this window as long as
    // the object lives.
    struct LeftBehind {
        QString path;
        std::unique_ptr<QLockFile> lock;
    };

    // `folder` holds the recovery files of every window; `take` gives what to write when the
    // wait is over.
    RecoveryFile(QString folder, std::function<Content()> take,
                 std::chrono::milliseconds writeDelay = DefaultWriteDelay,
                 QObject *parent = nullptr);
    ~RecoveryFile() override;

    // The folder beside the settings file of QSettings for this program.
    static QString DefaultFolder();

    // This window's file; it exists only while there are unsaved changes to keep.
    const QString &Path() const { return path_; }
    const QString &Folder() const { return folder_; }
    std::chrono::milliseconds WriteDelay() const;
    void SetWriteDelay(std::chrono::milliseconds delay);

    // Makes the folder and takes this window's lock: nothing when the file can be written,
    // else why it cannot.
    std::optional<QString> Prepare();
    // A change to keep: the file is written when the wait is over.
    void Changed();
    // Whether a change waits to be written.
    bool Pending() const { return wait_.isActive(); }
    // Stops the wait and removes this window's file and its lock: the work is saved, or the
    // user let it go.
    void Remove();
    // This window's file, if there is one.
    std::optional<Content> Read() const;
    // Writes now; false, after writeFailed, when the file could not be written whole. The file
    // written before then stays as it was.
    bool WriteNow();

    // The files of windows that ended without a clean close, newest first, each locked; the
    // files whose lock a running window holds are not among them. Locks of processes that are
    // gone, left without a file, are removed.
    std::vector<LeftBehind> FindLeftBehind() const;
    // A recovery file's content, checked as Öffnen checks a file.
    static Found ReadFound(const QString &path);
    // Takes `left` over as this window's file, its lock with it: the restored lists are
    // written there from now on. This window's own lock, if it had one, goes.
    void Adopt(LeftBehind left);

signals:
    void written();
    void writeFailed(const QString &why);

private:
    bool failed(const QString &why);

    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::function<Content()> take_;
    QTimer wait_;
};
