// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// "Zuletzt geöffnet": the last files opened or saved, newest first, kept with QSettings. Only
// Add writes the settings, so the list costs nothing until the user has used a file.
class RecentFiles
{
public:
    static constexpr int MaxFiles = 8;

    static QStringList List();
    // `path` to the front of the list, which keeps its last MaxFiles entries.
    static void Add(const QString &path);
};
