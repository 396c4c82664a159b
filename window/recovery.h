// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/section_file.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

// The recovery file: the lists with unsaved changes, written beside the program's settings so
// that a program that ends without a clean close (killed, crashed, or ended from the "Critical
// Error" box) loses at most the last two seconds of work. The next start offers it.
//
// The file is the section format with one more comment naming the section's own file. It is
// written at most every two seconds: the first change starts the wait, and the lists are taken
// when it is over, so that a user typing on writes once every two seconds, never per key.
class RecoveryFile : public QObject
{
    Q_OBJECT

public:
    static constexpr int WriteDelayMilliseconds = 2000;

    struct Content {
        SectionLists lists;
        QString sourcePath; // the section's file; empty when it had none
    };

    // `take` gives what to write when the wait is over.
    RecoveryFile(QString path, std::function<Content()> take, QObject *parent = nullptr);

    // Next to the settings file of QSettings for this program.
    static QString DefaultPath();

    const QString &Path() const { return path_; }
    // A change to keep: the file is written when the wait is over.
    void Changed();
    // Stops the wait and removes the file: the work is saved, or the user let it go.
    void Remove();
    // The file's content, if there is a file.
    std::optional<Content> Read() const;
    // Writes now; false when the file could not be written (the work then stays unprotected,
    // which is not worth a message in the middle of typing).
    bool WriteNow();

private:
    QString path_;
    std::function<Content()> take_;
    QTimer wait_;
};
