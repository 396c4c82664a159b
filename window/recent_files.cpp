// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/recent_files.h"

#include <QSettings>

namespace
{

// Reads and rewrites a list of paths under one key of a per-user INI file, opened anew for each
// call, so nothing is cached between calls.
const QString kKey = QStringLiteral("zuletztGeoeffnet");

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("n-eck"),
                     QStringLiteral("n-eck"));
}

} // namespace

QStringList RecentFiles::List()
{
    // A list written by hand, or by another program, may hold any number.
    return settings().value(kKey).toStringList().mid(0, MaxFiles);
}

void RecentFiles::Add(const QString &path)
{
    QSettings stored = settings();
    QStringList files = stored.value(kKey).toStringList();
    // Removing first keeps a path from appearing twice.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > MaxFiles)
        files.removeLast();
    stored.setValue(kKey, files);
}
