// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/recovery.h"
#include "window/section_document.h"

#include <QMainWindow>
#include <QStringList>

class MenuBar;
class QStatusBar;
class TForm1;

// The main window's frame as the desktop sees it: the menu bar above the client area, which
// is Form1 itself, unchanged in size and content. The frame carries Form1's title and icon,
// grows by the menu bar's height (and by the status bar's, once there is a message that needs
// no answer, about the recovery file), and closes when Form1 closes.
//
// Everything the menu bar adds lives here: the section's file (Neu, Öffnen, Speichern, a file
// given on the command line or dropped on the window), the question "Änderungen speichern?",
// the recovery file, the picture export, printing and the help. Until the user opens or saves
// a file the frame asks nothing and writes nothing.
//
// The frame never owns Form1: it hands it back (without a parent) when it goes, and the
// application destroys it as before.
class Form1Frame : public QMainWindow
{
    Q_OBJECT

public:
    explicit Form1Frame(TForm1 &form, QWidget *parent = nullptr);
    ~Form1Frame() override;

    // After the information message: offers the recovery files that windows of earlier runs
    // left, one question each, and unless one was restored opens `arguments`' file (`n-eck
    // FILE`: exactly one argument that is no option; anything else is ignored, as it always
    // was). Runs inside the handler boundary, as the menu's commands do.
    void Start(const QStringList &arguments);

    MenuBar *Menus() const { return menus_; }
    SectionDocument &Document() { return document_; }
    RecoveryFile &Recovery() { return recovery_; }

    // The commands of the menu bar.
    void New();
    // "Neu aus Profil…": a standard shape from its dimensions into the lists.
    void NewFromShape();
    void Open();
    void OpenFile(const QString &path);
    bool Save();
    bool SaveAs();
    void ExportPicture();
    void Print();
    void PrintPreview();
    void ShowGuide();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    void fillRecentMenu();
    void documentChanged();
    // True when the lists may be replaced or the window closed: no unsaved changes, or the
    // user saved them or let them go.
    bool changesSettled();
    void load(const QString &path);
    bool saveTo(const QString &path);
    void refresh();
    bool offerRecovery();
    void recoveryFailed(const QString &why);
    void recoveryWritten();
    // A message that needs no answer, in the status bar.
    void note(const QString &text);
    void warn(const QString &text);
    QString caption() const;
    QString startFolder() const;

    TForm1 &form_;
    MenuBar *menus_;
    SectionDocument document_;
    RecoveryFile recovery_;
    QStatusBar *status_ = nullptr;
    bool recoveryPrepared_ = false;
    // A trouble with the recovery file has been said and has not gone since.
    bool recoveryTrouble_ = false;
};
