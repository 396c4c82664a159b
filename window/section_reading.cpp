// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/section_reading.h"

#include "window/section_drawing.h"

#include "classlib/list_items.h"
#include "section/read/ring_fill.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <climits>

namespace
{

constexpr qint64 kPieceBytes = qint64{1} << 20;

// The rows of a section text so far, counted piece by piece, never more than ReadSectionFile
// takes: a line counts when it is no comment and holds a character that makes a field's text
// (anything but blanks, tabs, carriage returns, semicolons and quotes), except the first line,
// which may name the columns. The count may fall short of the reader's (a row of empty fields
// in the window's own file, say); the lists read are checked once more, so only the early
// refusal of a huge file rests on it.
class RowCount
{
public:
    void add(std::string_view piece)
    {
        for (const char c : piece) {
            if (c == '\n')
                endLine();
            else if (comment_ || c == ' ' || c == '\t' || c == '\r' || c == ';' || c == '"')
                continue;
            else if (c == '#' && !nonBlank_)
                comment_ = true;
            else
                nonBlank_ = true;
        }
    }
    void finish() { endLine(); }
    qint64 rows() const { return rows_; }

private:
    void endLine()
    {
        if (!comment_ && nonBlank_ && !std::exchange(firstLine_, false))
            ++rows_;
        firstLine_ = false;
        nonBlank_ = comment_ = false;
    }

    qint64 rows_ = 0;
    bool firstLine_ = true;
    bool nonBlank_ = false;
    bool comment_ = false;
};

QString tooManyRows(int maxRows)
{
    return QStringLiteral("Die Datei hat mehr als %1 Zeilen.").arg(maxRows);
}

// The first row of a column whose text the list could not hold whole, counted from 1.
std::optional<int> firstTooLong(const std::vector<std::string> &column)
{
    for (std::size_t i = 0; i < column.size(); ++i)
        if (TListItems::Limited(column[i]).size() != column[i].size())
            return static_cast<int>(i) + 1;
    return std::nullopt;
}

} // namespace

std::optional<QString> CheckListsFit(const SectionLists &lists, int maxRows)
{
    const std::size_t most = static_cast<std::size_t>(maxRows);
    if (lists.y.size() > most || lists.z.size() > most)
        return tooManyRows(maxRows);
    const std::optional<int> y = firstTooLong(lists.y);
    const std::optional<int> z = firstTooLong(lists.z);
    if (y || z)
        return QStringLiteral("In Zeile %1 ist ein Wert länger als %2 Zeichen.")
            .arg(std::min(y.value_or(INT_MAX), z.value_or(INT_MAX)))
            .arg(TListItems::MaxLength);
    return std::nullopt;
}

namespace
{

QString tooLarge(int maxRows)
{
    return QStringLiteral("Sie ist größer als %1 Bytes, mehr, als %2 Zeilen mit den längsten "
                          "Werten füllen.")
        .arg(MaxFileBytes)
        .arg(maxRows);
}

} // namespace

FileBytes ReadFileBytes(const QString &path, int maxRows)
{
    const auto refused = [](QString why) { return FileBytes{{}, false, std::move(why)}; };
    const QFileInfo info(path);
    if (info.isDir())
        return refused(QStringLiteral("Sie ist ein Ordner."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(file.errorString());
    // A regular file tells its size; a device or a pipe is read until it passes the limit.
    if (!file.isSequential() && file.size() > MaxFileBytes)
        return refused(tooLarge(maxRows));

    FileBytes result;
    const std::string name = info.fileName().toStdString();
    RowCount rows;
    bool decided = false;
    QByteArray piece;
    for (;;) {
        piece.resize(kPieceBytes);
        const qint64 got = file.read(piece.data(), kPieceBytes);
        if (got < 0)
            return refused(file.errorString());
        if (got == 0)
            break;
        if (result.bytes.size() + got > MaxFileBytes)
            return refused(tooLarge(maxRows));
        piece.resize(got);
        result.bytes += piece;
        // A drawing is known by its first lines; one piece holds them.
        if (!decided) {
            decided = true;
            result.drawing =
                IsDrawing(std::string_view(result.bytes.constData(),
                                           static_cast<std::size_t>(result.bytes.size())),
                          name);
        }
        if (!result.drawing) {
            rows.add(std::string_view(piece.constData(), static_cast<std::size_t>(got)));
            if (rows.rows() > maxRows)
                return refused(tooManyRows(maxRows));
        }
    }
    rows.finish();
    if (!result.drawing && rows.rows() > maxRows)
        return refused(tooManyRows(maxRows));
    if (file.error() != QFileDevice::NoError)
        return refused(file.errorString());
    if (!decided)
        result.drawing = IsDrawing(std::string_view(), name);
    return result;
}

ReadLists SectionListsOf(const QByteArray &bytes, int maxRows)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Piece by piece, so that the check does not hold the whole text twice.
    for (qsizetype at = 0; at < bytes.size() && !utf8.hasError(); at += kPieceBytes)
        [[maybe_unused]] const QString decoded = utf8(
            QByteArrayView(bytes).sliced(at, std::min<qsizetype>(kPieceBytes, bytes.size() - at)));
    if (utf8.hasError())
        return {{}, QStringLiteral("Sie ist kein UTF-8-Text.")};
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (const std::vector<std::string> names = materialNames(text); names.size() > 1) {
        QStringList quoted;
        for (const std::string &name : names)
            quoted << QString::fromUtf8("„%1“").arg(QString::fromStdString(name));
        return {{},
                QString::fromUtf8("Sie beschreibt einen Querschnitt aus %1 Werkstoffen (%2); das "
                                  "Fenster rechnet mit einem Werkstoff, n-eck-werte berechnet "
                                  "ihn.")
                    .arg(names.size())
                    .arg(quoted.join(QStringLiteral(", ")))};
    }
    ReadLists read{ReadSectionFile(text), std::nullopt};
    if (std::optional<QString> why = CheckListsFit(read.lists, maxRows))
        return {{}, std::move(why)};
    return read;
}

ReadLists ReadSectionListsFile(const QString &path, int maxRows)
{
    FileBytes file = ReadFileBytes(path, maxRows);
    if (file.refusal)
        return {{}, file.refusal};
    return SectionListsOf(file.bytes, maxRows);
}
