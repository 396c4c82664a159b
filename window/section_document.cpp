// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/section_document.h"

#include "window/section_drawing.h"
#include "window/section_reading.h"

#include "classlib/edit_list_box.h"
#include "classlib/list_edit.h"
#include "classlib/national.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUndoStack>

#include <cerrno>
#include <cstring>

namespace
{

// Moves the corner lists between two list boxes and files, and keeps track of whether they differ
// from what was last saved. Open, New, NewWith and Restore replace both lists through
// replaceLists, as one undo step when there is a stack, and then set the name (path_ for a section
// file, drawing_ for an imported drawing) and saved_. SaveAs writes the lists and makes them the
// saved state. IsModified compares the boxes with saved_ and asks the stack, but only once
// tracking_ is on; changed() tells listeners to ask again.
std::vector<std::string> textsOf(const TListItems &items)
{
    std::vector<std::string> texts;
    int count = items.Count();
    // Only the last item can be the entry line, so just one empty text is dropped: "1", "", ""
    // gives "1", "".
    if (count > 0 && items.Get(count - 1).empty())
        --count;
    texts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        texts.push_back(items.Get(i));
    return texts;
}

// A list that has not been on the screen yet adds its entry line when it first shows.
std::vector<std::string> withEntryLine(const TEditListBox &list, std::vector<std::string> texts)
{
    // The new texts replace every item, the old entry line included, so a visible list needs a
    // fresh one here.
    if (list.isVisible())
        texts.emplace_back();
    return texts;
}

void fill(TEditListBox &list, std::vector<std::string> texts)
{
    list.Items.Clear();
    list.Items.InsertAll(0, withEntryLine(list, std::move(texts)));
}

// Every item, the entry line included.
std::vector<std::string> allTexts(const TListItems &items)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(items.Count()));
    for (int i = 0; i < items.Count(); ++i)
        texts.push_back(items.Get(i));
    return texts;
}

QString displayed(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString unsavableText(const UnsavableRow &row)
{
    if (row.reason == UnsavableRow::ReadsAsComment)
        return QStringLiteral("Zeile %1 kann so nicht gespeichert werden: sie begänne mit "
                              "„#“ und würde beim Öffnen als Kommentar übergangen.")
            .arg(row.row);
    return QStringLiteral("Zeile %1 kann nicht gespeichert werden: ein Wert enthält einen "
                          "Tabulator oder einen Zeilenumbruch.")
        .arg(row.row);
}

QString heading()
{
    return QStringLiteral("n-Eck %1, %2")
        .arg(QStringLiteral(NECK_VERSION),
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

} // namespace

// One less than a list box holds, which leaves room for the entry line.
const int SectionDocument::MaxRows = TEditListBox::MaxItems - 1;

SectionDocument::SectionDocument(TEditListBox &y, TEditListBox &z, QObject *parent)
    : QObject(parent), y_(y), z_(z)
{
    watch(y_);
    watch(z_);
}

// Replacing a list may raise several of these signals, so one action can emit changed() more than
// once, also while the lists are half replaced.
void SectionDocument::watch(TEditListBox &list)
{
    QAbstractItemModel *model = &list.Items;
    connect(model, &QAbstractItemModel::dataChanged, this, &SectionDocument::listsChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &SectionDocument::listsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &SectionDocument::listsChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &SectionDocument::listsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &SectionDocument::listsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &SectionDocument::listsChanged);
}

void SectionDocument::listsChanged()
{
    // Without a file nobody asks, so nothing is looked at.
    if (tracking_)
        emit changed();
}

void SectionDocument::SetUndoStack(QUndoStack *stack)
{
    stack_ = stack;
    // An undo changes the lists before the stack reports itself clean again, so the lists' own
    // signals come too early for IsModified.
    connect(stack_, &QUndoStack::cleanChanged, this, &SectionDocument::listsChanged);
}

bool SectionDocument::IsModified() const
{
    // Before tracking starts, entries in the lists do not count as changes.
    if (!tracking_)
        return false;
    // The stack knows every step the user took; a change made past it counts as well.
    return (stack_ && !stack_->isClean()) || Lists() != saved_;
}

void SectionDocument::replaceLists(const SectionLists &lists, const QString &step)
{
    if (!stack_) {
        SetLists(lists);
        return;
    }
    // push runs the command at once, so the lists are already replaced when this returns. Both
    // splices sit in one command, so that a single undo brings back y and z together; the old
    // texts include the entry line because it is replaced too.
    stack_->push(new ListEditCommand(
        step, {ListSplice{&y_, 0, allTexts(y_.Items), withEntryLine(y_, lists.y)},
               ListSplice{&z_, 0, allTexts(z_.Items), withEntryLine(z_, lists.z)}}));
}

void SectionDocument::markSaved(const SectionLists &lists)
{
    // saved_ and tracking_ come before setClean, whose signal can reach listeners at once and make
    // them ask IsModified. The emit below is still needed: a stack that was already clean sends no
    // signal.
    saved_ = lists;
    tracking_ = true;
    if (stack_)
        stack_->setClean();
    emit changed();
}

SectionLists SectionDocument::Lists() const
{
    return {textsOf(y_.Items), textsOf(z_.Items)};
}

// Goes past the undo stack and leaves the name and saved_ alone, so the new lists are compared
// with the old saved state.
void SectionDocument::SetLists(const SectionLists &lists)
{
    fill(y_, lists.y);
    fill(z_, lists.z);
}

// Gives nothing on success, else the message to show. Lists, name and saved state are touched only
// in opened, so a refused file leaves the document as it was.
std::optional<QString> SectionDocument::Open(const QString &path)
{
    const auto failed = [&path](const QString &why) {
        return QStringLiteral("Die Datei „%1“ konnte nicht geöffnet werden.\n%2")
            .arg(displayed(path), why);
    };
    const FileBytes file = ReadFileBytes(path, MaxRows);
    if (file.refusal)
        return failed(*file.refusal);
    if (file.drawing) {
        if (const std::optional<QString> why = openDrawing(path, file.bytes))
            return failed(*why);
        return std::nullopt;
    }
    const ReadLists read = SectionListsOf(file.bytes, MaxRows);
    if (read.refusal)
        return failed(*read.refusal);

    opened(QFileInfo(path).absoluteFilePath(), QString(), read.lists);
    return std::nullopt;
}

std::optional<QString> SectionDocument::openDrawing(const QString &path, const QByteArray &bytes)
{
    const DrawingLists drawing = ReadDrawingLists(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        DecimalSeparator());
    if (!drawing.lists)
        return QString::fromStdString(drawing.refusal);
    // Tested before CheckListsFit so that a drawing that is too large gets a message about its
    // corners; exactly MaxRows corners still pass.
    if (drawing.lists->y.size() > static_cast<std::size_t>(MaxRows))
        return QStringLiteral("Die Zeichnung hat mehr als %1 Ecken.").arg(MaxRows);
    if (const std::optional<QString> why = CheckListsFit(*drawing.lists, MaxRows))
        return why;
    opened(QString(), QFileInfo(path).absoluteFilePath(), *drawing.lists);
    return std::nullopt;
}

// One of path and drawing is empty. The lists are replaced before markSaved, so that the clean
// mark lies after the opening step; undoing that step then counts as a change.
void SectionDocument::opened(const QString &path, const QString &drawing, const SectionLists &lists)
{
    replaceLists(lists,
                 QStringLiteral("Öffnen von „%1“").arg(displayed(path.isEmpty() ? drawing : path)));
    path_ = path;
    drawing_ = drawing;
    markSaved(lists);
}

std::optional<QString> SectionDocument::SaveAs(const QString &path)
{
    // Taken once: the same copy is checked, written and kept as saved_.
    const SectionLists lists = Lists();
    if (const std::optional<UnsavableRow> row = FindUnsavableRow(lists))
        return unsavableText(*row) + QStringLiteral("\nEs wurde nichts geschrieben.");

    const std::string text = SectionFileText(lists, heading().toStdString());
    const auto failed = [&path](const QString &why) {
        return QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden.\n%2\n"
                              "Eine vorhandene Datei dieses Namens ist unverändert.")
            .arg(displayed(path), why);
    };
    // Writes to a temporary file that takes the old one's place only at commit, which is why the
    // failure message can say that an existing file is unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    // Qt 6.4's commit reports success after a flush that failed halfway (a full disk, a file
    // size limit) and leaves the cut file in place of the old one, so the flush is checked first.
    errno = 0;
    if (!file.flush()) {
        // Kept before cancelWriting, whose own system calls may overwrite errno.
        const int code = errno;
        file.cancelWriting();
        return failed(code ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString());
    }
    if (!file.commit())
        return failed(file.errorString());

    // Set only after the commit, so a failed save keeps the old name and the unsaved mark.
    path_ = QFileInfo(path).absoluteFilePath();
    drawing_.clear();
    markSaved(lists);
    return std::nullopt;
}

void SectionDocument::New()
{
    // The old lists can be had back with undo, but the name cannot; tracking_ keeps its value.
    replaceLists({}, QStringLiteral("Neu"));
    path_.clear();
    drawing_.clear();
    // Empty lists are what there is to lose nothing of, as after the start.
    saved_ = {};
    if (stack_)
        stack_->setClean();
    emit changed();
}

void SectionDocument::NewWith(const SectionLists &lists, const QString &step)
{
    // Unlike in New, the stack is not marked clean after this step.
    replaceLists(lists, step);
    path_.clear();
    drawing_.clear();
    // What there was to lose is what New leaves; the new lists are changes to it.
    saved_ = {};
    emit changed();
}

std::optional<QString> SectionDocument::Restore(const SectionLists &lists, const QString &path)
{
    // Checked first, so a refusal changes nothing.
    if (std::optional<QString> why = CheckListsFit(lists, MaxRows))
        return why;
    replaceLists(lists, QStringLiteral("Wiederherstellen der ungespeicherten Änderungen"));
    path_ = path;
    drawing_.clear();
    // The file on disk holds what was saved before; the restored lists are the changes to it.
    saved_ = {};
    if (!path.isEmpty()) {
        // A file that cannot be opened any more holds nothing saved.
        const ReadLists read = ReadSectionListsFile(path, MaxRows);
        if (!read.refusal)
            saved_ = read.lists;
    }
    // Without setClean the pushed step also counts as unsaved, even if the lists equal the file.
    tracking_ = true;
    emit changed();
    return std::nullopt;
}

QString SectionDocument::Title(const QString &caption) const
{
    const QString name = !path_.isEmpty() ? displayed(path_)
                         : !drawing_.isEmpty()
                             ? displayed(drawing_) + QStringLiteral(" (importiert)")
                             : QString();
    // Without a name there is no asterisk either. Otherwise "n-Eck" with a changed "/a/profil.txt"
    // gives "n-Eck – profil.txt*".
    if (name.isEmpty())
        return caption;
    return caption + QStringLiteral(" – ") + name +
           (IsModified() ? QStringLiteral("*") : QString());
}
