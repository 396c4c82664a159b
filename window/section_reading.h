// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/section_file.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reading a file that the lists are to take, in bounded pieces: a file is refused as soon as it
// passes what the lists could ever hold, so that a huge file, or endless input such as
// /dev/zero or a pipe, costs at most MaxFileBytes of memory and never ends the program.

// The largest file the lists can take: MaxRows (65536) rows of two values of the longest
// allowed text, 255 characters of up to four bytes of UTF-8 each, a tab and a CR LF line end.
// A larger file cannot be valid, whatever it holds.
inline constexpr qint64 MaxFileBytes = qint64{65536} * (2 * 255 * 4 + 3);

struct FileBytes {
    QByteArray bytes;
    // A DXF drawing by its name or its first lines (section_drawing.h): no row limit applies.
    bool drawing = false;
    // Why the file cannot be opened; the bytes are then empty.
    std::optional<QString> refusal;
};

// The whole of `path`, refused when it is a folder, cannot be read, is larger than MaxFileBytes,
// or holds more than `maxRows` rows of corners (counted while reading, as ReadSectionFile
// counts them, a drawing's lines not at all).
FileBytes ReadFileBytes(const QString &path, int maxRows);

// The lists of a section file's bytes, or why the lists cannot hold them: a text that is no
// UTF-8, one whose comment lines name several materials (ring_fill.h; the lists hold one
// outline of one material), more than `maxRows` rows in a list, an item longer than the list
// holds.
struct ReadLists {
    SectionLists lists;
    std::optional<QString> refusal;
};
ReadLists SectionListsOf(const QByteArray &bytes, int maxRows);

// Why the lists cannot hold `lists`, if they cannot: more than `maxRows` rows in a list, or an
// item longer than the list holds.
std::optional<QString> CheckListsFit(const SectionLists &lists, int maxRows);

// ReadFileBytes and SectionListsOf for a file read as section text, drawing or not: every check
// that Öffnen makes of a text file.
ReadLists ReadSectionListsFile(const QString &path, int maxRows);
