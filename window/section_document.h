// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/section_file.h"

#include <QObject>
#include <QString>

#include <optional>

class QUndoStack;
class TEditListBox;

// The section in the two coordinate lists as the content of a file: which file it belongs
// to, and whether the lists still hold what was last opened or saved.
//
// Nothing is tracked until the user first opens or saves a file in this run; until then the
// document has no file and is never modified, so a user who works without files meets no
// question and no file. From then on the lists count as modified whenever their texts differ
// from the last opened or saved ones, also after New, which leaves no file open.
//
// A DXF drawing opens as lists taken from it (section_drawing.h): the document then has no file
// of its own, so that Speichern asks for a text file's name and never writes over the drawing;
// the title names the drawing as imported, and the lists count as unchanged until edited.
//
// Open and SaveAs return the message for the user when they fail; the lists and the file on
// disk are then as they were.
class SectionDocument : public QObject
{
    Q_OBJECT

public:
    // The largest number of rows a file may bring into a list, the entry line not counted.
    static const int MaxRows;

    SectionDocument(TEditListBox &y, TEditListBox &z, QObject *parent = nullptr);

    // The undo stack of the lists: opening a file, New and a restore become steps of it,
    // opening and saving mark its clean state, and the lists count as modified while the stack
    // is away from that state (or their texts differ from the saved ones), so that undoing
    // back to what was saved takes the "*" away.
    void SetUndoStack(QUndoStack *stack);

    // The open file's full path; empty while no file is open.
    const QString &FilePath() const { return path_; }
    // The full path of the drawing the lists were taken from while no file is open; else empty.
    const QString &DrawingPath() const { return drawing_; }
    // Whether a file has been opened or saved in this run.
    bool Tracking() const { return tracking_; }
    bool IsModified() const;

    // The lists' texts without their entry lines (the last item of a list when it is empty).
    SectionLists Lists() const;
    // Replaces both lists by `lists`, each followed by its entry line.
    void SetLists(const SectionLists &lists);

    std::optional<QString> Open(const QString &path);
    std::optional<QString> SaveAs(const QString &path);
    // Empty lists, each with its entry line, and no file.
    void New();
    // `lists` as one step named `step`, belonging to no file: a new section, unsaved.
    void NewWith(const SectionLists &lists, const QString &step);
    // `lists` as unsaved changes to `path` (empty: to no file): what a recovery file brings.
    // Lists that Open would refuse (too many rows, too long an item) are refused with its
    // reason, and the lists stay as they were.
    std::optional<QString> Restore(const SectionLists &lists, const QString &path);

    // The window title: `caption` alone without a file, else followed by " – ", the file's
    // name (a drawing's with " (importiert)") and "*" while there are unsaved changes.
    QString Title(const QString &caption) const;

signals:
    // The lists' texts changed, or the file or the saved state did.
    void changed();

private:
    std::optional<QString> openDrawing(const QString &path, const QByteArray &bytes);
    void opened(const QString &path, const QString &drawing, const SectionLists &lists);
    void listsChanged();
    void watch(TEditListBox &list);
    // SetLists as one step of the undo stack named `step`, or at once without a stack.
    void replaceLists(const SectionLists &lists, const QString &step);
    void markSaved(const SectionLists &lists);

    TEditListBox &y_;
    TEditListBox &z_;
    QString path_;
    QString drawing_;
    SectionLists saved_;
    bool tracking_ = false;
    QUndoStack *stack_ = nullptr;
};
