// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1_frame.h"

#include "window/guide_dialog.h"
#include "window/list_editing.h"
#include "window/menu_bar.h"
#include "window/picture_export.h"
#include "window/print_page.h"
#include "window/recent_files.h"
#include "window/shape_dialog.h"
#include "window/unit1.h"
#include "window/values_window.h"
#include "window/values_window_place.h"

#include "classlib/button.h"
#include "classlib/edit_list_box.h"
#include "classlib/handler_boundary.h"
#include "classlib/label.h"
#include "classlib/national.h"
#include "classlib/paint_box.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace
{

// These texts are also compared: ExportPicture tells the chosen format by equality with
// kSvgFilter, so the dialog and the comparison must use the same constant.
const QString kSectionFilter = QStringLiteral("Querschnitte (*.txt *.csv)");
const QString kDrawingFilter = QStringLiteral("DXF-Zeichnungen (*.dxf)");
const QString kPngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString kSvgFilter = QStringLiteral("SVG-Bild (*.svg)");

// Gives the path of the first file only, and an empty string for no data, no URLs or a URL that is
// not local, such as one dragged from a web page. Both drag handlers take empty as a refusal.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return QString();
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

// recovery_ gets a function, not a copy, so it can fetch the lists and path as they are at the
// time of the call. The function reads document_, which is declared before recovery_ and so is
// built before it and destroyed after it.
Form1Frame::Form1Frame(TForm1 &form, QWidget *parent)
    : QMainWindow(parent), form_(form), menus_(new MenuBar(this)),
      document_(*form.EditListBox1, *form.EditListBox2),
      recovery_(RecoveryFile::DefaultFolder(), [this] {
          return RecoveryFile::Content{document_.Lists(), document_.FilePath()};
      })
{
    // The desktop's main window is Form1's frame, so it goes by Form1's name.
    setObjectName(form.objectName());
    setWindowIcon(form.windowIcon());
    setMenuBar(menus_);
    document_.SetUndoStack(ListEditingOf(form).Stack());
    buildMenus();
    // Read before Form1 becomes the central widget, since from then on the layout decides its
    // size. With a client of 711 by 515 and a menu bar asking for 22, the frame becomes 711 by 537
    // and Form1 keeps its 515.
    const QSize client = form.size();
    setCentralWidget(&form);
    // Form1 shows with its frame.
    form.show();
    resize(client.width(), client.height() + menus_->sizeHint().height());
    setAcceptDrops(true);
    form.installEventFilter(this);
    connect(&document_, &SectionDocument::changed, this, &Form1Frame::documentChanged);
    connect(&recovery_, &RecoveryFile::writeFailed, this, &Form1Frame::recoveryFailed);
    connect(&recovery_, &RecoveryFile::written, this, &Form1Frame::recoveryWritten);
    documentChanged();
}

// The filter goes first, so that nothing done to Form1 here comes back to this frame. Taking the
// central widget out and clearing its parent keep Qt from deleting Form1 as the frame's child,
// after which the application would still hold on to it.
Form1Frame::~Form1Frame()
{
    form_.removeEventFilter(this);
    takeCentralWidget();
    form_.setParent(nullptr);
}

void Form1Frame::buildMenus()
{
    QMenu *file = menus_->Menu(QStringLiteral("&Datei"));
    menus_->AddCommand(file, QStringLiteral("&Neu"), QKeySequence::New, "Datei.Neu",
                       [this] { New(); });
    menus_->AddCommand(file, QStringLiteral("Neu aus &Profil…"), {}, "Datei.NeuAusProfil",
                       [this] { NewFromShape(); });
    menus_->AddCommand(file, QStringLiteral("Ö&ffnen…"), QKeySequence::Open, "Datei.Oeffnen",
                       [this] { Open(); });
    QMenu *recent = file->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    recent->setObjectName(QStringLiteral("recentFiles"));
    connect(recent, &QMenu::aboutToShow, this, &Form1Frame::fillRecentMenu);
    menus_->AddCommand(file, QStringLiteral("&Speichern"), QKeySequence::Save, "Datei.Speichern",
                       [this] { Save(); });
    menus_->AddCommand(file, QStringLiteral("Speichern &unter…"),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "Datei.SpeichernUnter",
                       [this] { SaveAs(); });
    file->addSeparator();
    menus_->AddCommand(file, QStringLiteral("Bild e&xportieren…"), {}, "Datei.BildExportieren",
                       [this] { ExportPicture(); });
    menus_->AddCommand(file, QStringLiteral("&Drucken…"), QKeySequence::Print, "Datei.Drucken",
                       [this] { Print(); });
    menus_->AddCommand(file, QStringLiteral("Druck&vorschau"), {}, "Datei.Druckvorschau",
                       [this] { PrintPreview(); });
    file->addSeparator();
    // Closes the frame rather than quitting directly, so closeEvent passes the request on to Form1
    // and the question about unsaved changes is asked.
    menus_->AddCommand(file, QStringLiteral("&Beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                       "Datei.Beenden", [this] { close(); });

    // The lists' undo stack and their commands; the keys of the lists stay theirs.
    ListEditing &editing = ListEditingOf(form_);
    QMenu *edit = menus_->Menu(QStringLiteral("&Bearbeiten"));
    edit->addAction(editing.UndoAction());
    edit->addAction(editing.RedoAction());
    edit->addSeparator();
    edit->addAction(editing.CutAction());
    edit->addAction(editing.CopyAction());
    edit->addAction(editing.PasteAction());
    edit->addSeparator();
    edit->addAction(editing.InsertRowAction());
    edit->addAction(editing.DeleteRowAction());

    // The same as pressing the button, its error display included: the button takes the focus
    // as a press gives it, which stores an open edit first.
    // Alt+B is Bearbeiten's: this menu's key is the R.
    QMenu *run = menus_->Menu(QStringLiteral("Be&rechnen"));
    menus_->AddCommand(run, QStringLiteral("&Berechnen"), QKeySequence(Qt::Key_F9),
                       "Berechnen.Berechnen", [this] {
                           form_.Button1->setFocus(Qt::MouseFocusReason);
                           form_.Button1->click();
                       });
    run->addAction(editing.ValuesAction());

    QMenu *help = menus_->Menu(QStringLiteral("&Hilfe"));
    menus_->AddCommand(help, QStringLiteral("&Info"), {}, "Hilfe.Info",
                       [this] { form_.Button2->click(); });
    menus_->AddCommand(help, QStringLiteral("&Anleitung"), QKeySequence::HelpContents,
                       "Hilfe.Anleitung", [this] { ShowGuide(); });
}

void Form1Frame::fillRecentMenu()
{
    auto *menu = qobject_cast<QMenu *>(sender());
    if (!menu)
        return;
    menu->clear();
    const QStringList files = RecentFiles::List();
    if (files.isEmpty())
        menu->addAction(QStringLiteral("(keine)"))->setEnabled(false);
    // Entries count from 1, and the ampersand makes the digit the access key. The path is copied
    // into the command, because files is gone by the time the user picks one.
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        menus_->AddCommand(menu, QStringLiteral("&%1 %2").arg(i + 1).arg(path), {},
                           "Datei.ZuletztGeoeffnet", [this, path] { OpenFile(path); });
    }
}

QString Form1Frame::caption() const
{
    return QString::fromStdString(form_.Caption());
}

// Connected to the document's changed signal, and called once by the constructor for the first
// title. The titles are set in any case; everything about the recovery file waits until the
// document is tracking.
void Form1Frame::documentChanged()
{
    const QString title = document_.Title(caption());
    setWindowTitle(title);
    form_.setWindowTitle(title);
    if (!document_.Tracking())
        return;
    // Said when the first file opens, not at the first write: the user is to know before the
    // work that would be lost.
    if (!recoveryPrepared_) {
        // Set before the attempt, so Prepare runs once per window even if it fails. A failure also
        // sets recoveryTrouble_, which keeps recoveryFailed from complaining again at the first
        // write.
        recoveryPrepared_ = true;
        if (const std::optional<QString> why = recovery_.Prepare()) {
            recoveryTrouble_ = true;
            note(QStringLiteral("Ohne Wiederherstellungsdatei: %1 Ungespeicherte Änderungen gehen "
                                "verloren, wenn das Programm abbricht.")
                     .arg(*why));
        }
    }
    if (document_.IsModified())
        recovery_.Changed();
    else
        recovery_.Remove();
}

void Form1Frame::recoveryFailed(const QString &why)
{
    // Once, not at every write: a message in the middle of typing would be worse than none.
    if (recoveryTrouble_)
        return;
    recoveryTrouble_ = true;
    // The system's reasons ("File too large") come without the full stop that ours have.
    const QString reason = why.endsWith(QLatin1Char('.')) ? why : why + QLatin1Char('.');
    note(QStringLiteral("Die Wiederherstellungsdatei wurde nicht geschrieben: %1 Die zuvor "
                        "geschriebene bleibt erhalten.")
             .arg(reason));
}

// A good write ends the trouble: the message goes, and the next failure is announced again. While
// there is no trouble the function returns at once and leaves the status bar alone.
void Form1Frame::recoveryWritten()
{
    if (!recoveryTrouble_)
        return;
    recoveryTrouble_ = false;
    if (status_)
        status_->clearMessage();
}

void Form1Frame::note(const QString &text)
{
    // The status bar comes with its first message, and the frame grows by it, so that Form1
    // keeps its size.
    if (!status_) {
        // Taken before the bar is attached. With a height of 537 and a bar asking for 22 the frame
        // grows to 559; later messages reuse the bar and change no size.
        const int height = this->height();
        status_ = new QStatusBar(this);
        status_->setObjectName(QStringLiteral("statusBar"));
        status_->setSizeGripEnabled(false);
        setStatusBar(status_);
        status_->show();
        resize(width(), height + status_->sizeHint().height());
    }
    status_->showMessage(text);
}

void Form1Frame::warn(const QString &text)
{
    QMessageBox::warning(this, caption(), text);
}

QString Form1Frame::startFolder() const
{
    const QString &file =
        document_.FilePath().isEmpty() ? document_.DrawingPath() : document_.FilePath();
    return file.isEmpty() ? QDir::currentPath() : QFileInfo(file).absolutePath();
}

bool Form1Frame::changesSettled()
{
    if (!document_.IsModified())
        return true;
    QMessageBox box(QMessageBox::Question, caption(), QStringLiteral("Änderungen speichern?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Speichern"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Verwerfen"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Abbrechen"));
    box.setDefaultButton(QMessageBox::Save);
    // Each answer becomes a yes or no to going on. Save counts as yes only if the file was
    // written: a cancelled file dialog or a failed write gives false, and the caller leaves the
    // lists alone. Escape and Abbrechen end in the default branch.
    switch (box.exec()) {
    case QMessageBox::Save:
        return Save();
    case QMessageBox::Discard:
        recovery_.Remove();
        return true;
    default:
        return false;
    }
}

void Form1Frame::refresh()
{
    // As after an edit: the lists' picture anew, and the usual error for an item that is no
    // number.
    CallHandler("TForm1.EditListBox1OnEnter", [this] { form_.EditListBox1OnEnter(); });
}

void Form1Frame::New()
{
    if (!changesSettled())
        return;
    document_.New();
    if (document_.Tracking())
        recovery_.Remove();
    CallHandler("TForm1.LoescheZeichnung", [this] { form_.LoescheZeichnung(); });
}

// The question about unsaved changes comes before the dialog. Cancelling the dialog returns before
// NewWith, so the lists stay as they were; accepting puts the dialog's lists into the document and
// has the picture drawn anew.
void Form1Frame::NewFromShape()
{
    if (!changesSettled())
        return;
    ShapeDialog dialog(DecimalSeparator(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    document_.NewWith(dialog.Lists(), dialog.StepName());
    refresh();
}

void Form1Frame::Open()
{
    if (!changesSettled())
        return;
    QFileDialog dialog(this, QStringLiteral("Öffnen"), startFolder(),
                       kSectionFilter + QStringLiteral(";;") + kDrawingFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    load(dialog.selectedFiles().constFirst());
}

// The way in for recent files and drops, which bring a path and need the question first; load
// itself never asks.
void Form1Frame::OpenFile(const QString &path)
{
    if (changesSettled())
        load(path);
}

// Callers settle unsaved changes beforehand. On an error the function returns before touching the
// recent files, the recovery file or the picture. The path is remembered as absolute, since one
// from the command line can be relative and would mean another file from another folder.
void Form1Frame::load(const QString &path)
{
    if (const std::optional<QString> error = document_.Open(path)) {
        warn(*error);
        return;
    }
    // A drawing as well: it opens again from the menu.
    RecentFiles::Add(QFileInfo(path).absoluteFilePath());
    recovery_.Remove();
    refresh();
}

// True only once the file is written; changesSettled relies on that before it lets the lists go.
// After a failure the recovery file stays, as the changes are still unsaved.
bool Form1Frame::saveTo(const QString &path)
{
    if (const std::optional<QString> error = document_.SaveAs(path)) {
        warn(*error);
        return false;
    }
    RecentFiles::Add(document_.FilePath());
    recovery_.Remove();
    return true;
}

// A section without a file path, new or read from a drawing, has nowhere to be written yet, so the
// user is asked for a name.
bool Form1Frame::Save()
{
    return document_.FilePath().isEmpty() ? SaveAs() : saveTo(document_.FilePath());
}

bool Form1Frame::SaveAs()
{
    QFileDialog dialog(this, QStringLiteral("Speichern unter"), startFolder(), kSectionFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // For a drawing, completeBaseName drops only the last ending: halle.v2.dxf is proposed as
    // halle.v2.txt.
    if (!document_.FilePath().isEmpty())
        dialog.selectFile(document_.FilePath());
    // A drawing's lists go into a text file of the drawing's name, never into the drawing.
    else if (!document_.DrawingPath().isEmpty())
        dialog.selectFile(QFileInfo(document_.DrawingPath()).completeBaseName() +
                          QStringLiteral(".txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return saveTo(dialog.selectedFiles().constFirst());
}

void Form1Frame::ExportPicture()
{
    QFileDialog dialog(this, QStringLiteral("Bild exportieren"), startFolder(),
                       kPngFilter + QStringLiteral(";;") + kSvgFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The document's name; the dialog gives it the ending of the format the user picks.
    const QString document =
        document_.FilePath().isEmpty() ? document_.DrawingPath() : document_.FilePath();
    dialog.selectFile(ProposedPictureName(document, QStringLiteral("png")));
    // The dialog adds the default suffix to a name without one, so the suffix has to follow the
    // chosen filter. The dialog is also the connection's context, which ends the connection with
    // it.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(filter == kSvgFilter ? QStringLiteral("svg")
                                                     : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The pixels come from the paint box's canvas as it stands. The leading :: below picks the
    // free function; the bare name would find this method, which takes no arguments.
    const QImage &picture = form_.PaintBox1->Canvas().Image();
    if (const std::optional<QString> error =
            ::ExportPicture(picture, PictureVectorsOf(form_), dialog.selectedFiles().constFirst()))
        warn(*error);
}

namespace
{

// Takes a snapshot: the picture is a deep copy and the label texts become strings, so drawing or
// computing later does not change them. The texts are the captions as shown, so before Berechnen
// they hold whatever stands there.
PrintContent printContent(const TForm1 &form, const QString &title, const SectionLists &lists)
{
    const auto text = [](const TLabel *label) { return QString::fromStdString(label->Caption()); };
    return {title,
            form.PaintBox1->Canvas().Image().copy(),
            {text(form.Label2), text(form.Label3), text(form.Label4), text(form.Label5),
             text(form.Label8)},
            lists.y,
            lists.z,
            QLatin1Char(DecimalSeparator())};
}

} // namespace

void Form1Frame::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintPages(printer, printContent(form_, document_.Title(caption()), document_.Lists()));
}

void Form1Frame::PrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("Druckvorschau"));
    // Gathered once before the preview opens. paintRequested can come several times, for instance
    // after a change of page layout, and each time the same content is printed. It is captured by
    // reference and lives until exec has returned.
    const PrintContent content = printContent(form_, document_.Title(caption()), document_.Lists());
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [&content](QPrinter *target) { PrintPages(*target, content); });
    preview.exec();
}

void Form1Frame::ShowGuide()
{
    ::ShowGuide(this);
}

// Asks about the leftover files in turn and stops at the first one restored. True tells Start that
// the window now holds a section, so the file named on the command line is not loaded over it.
bool Form1Frame::offerRecovery()
{
    // A non-const reference, because the entry that gets restored is moved into recovery_ below.
    for (RecoveryFile::LeftBehind &left : recovery_.FindLeftBehind()) {
        const RecoveryFile::Found found = RecoveryFile::ReadFound(left.path);
        // Checked as Öffnen checks a file: lists the window cannot hold never come in.
        if (found.refusal) {
            warn(QStringLiteral("Die Datei „%1“ konnte nicht geöffnet werden.\n%2\nSie wird "
                                "nicht wiederhergestellt und wurde entfernt.")
                     .arg(QDir::toNativeSeparators(left.path), *found.refusal));
            QFile::remove(left.path);
            continue;
        }
        const QString &source = found.content.sourcePath;
        const QString name = source.isEmpty()
                                 ? QStringLiteral("einem ungespeicherten Querschnitt")
                                 : QStringLiteral("„%1“").arg(QFileInfo(source).fileName());
        QString text = QStringLiteral("Das Programm wurde beendet, ohne die Änderungen an %1 zu "
                                      "speichern.\n")
                           .arg(name);
        if (!found.incomplete.isEmpty())
            text += QStringLiteral("Achtung: die Wiederherstellungsdatei ist unvollständig (%1); "
                                   "wiederhergestellt wird nur, was sie enthält.\n")
                        .arg(found.incomplete);
        text += QStringLiteral("Sollen sie wiederhergestellt werden?");
        QMessageBox box(found.incomplete.isEmpty() ? QMessageBox::Question : QMessageBox::Warning,
                        caption(), text, QMessageBox::Yes | QMessageBox::Discard, this);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Wiederherstellen"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("&Verwerfen"));
        // Later: the file stays for the next start, and the next file is asked about.
        QPushButton *later = box.addButton(QStringLiteral("S&päter"), QMessageBox::RejectRole);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape or closing the box means later, so neither of them deletes the file.
        box.setEscapeButton(later);
        box.exec();
        // Compared by button, because exec's result names no standard button for the added Später.
        if (box.clickedButton() == box.button(QMessageBox::Discard)) {
            QFile::remove(left.path);
            continue;
        }
        if (box.clickedButton() != box.button(QMessageBox::Yes))
            continue;
        // A failed restore keeps the file and goes on to the next one.
        if (const std::optional<QString> why =
                document_.Restore(found.content.lists, found.content.sourcePath)) {
            warn(*why);
            continue;
        }
        // The other files stay for a later start: this window holds one section.
        recovery_.Adopt(std::move(left));
        return true;
    }
    return false;
}

void Form1Frame::Start(const QStringList &arguments)
{
    // Called from the main block, outside every handler: the boundary is drawn here.
    CallHandler("Form1Frame.Start", [this, &arguments] {
        if (offerRecovery())
            return;
        // The count is tested first, so constFirst never meets an empty list. A leading minus
        // marks an option: the argument teil.txt is loaded, while -x loads nothing.
        if (arguments.size() == 1 && !arguments.constFirst().startsWith(QLatin1Char('-')))
            load(arguments.constFirst());
    });
}

// Handles Form1's close event before Form1 sees it. Returning true stops it there, and the ignored
// event makes form_.close() return false, on which closeEvent keeps the frame open too.
bool Form1Frame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &form_ && event->type() == QEvent::Close) {
        if (!changesSettled()) {
            event->ignore();
            return true;
        }
        // Reached only when closing goes ahead. While the document is not tracking, neither the
        // recovery file nor the remembered place of the values window is touched.
        if (document_.Tracking()) {
            recovery_.Remove();
            RememberValuesPlace(FindValuesWindow(form_));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A hidden Form1 counts as closed already, so the frame accepts without asking twice. Otherwise
// form_.close() sends Form1 the event that eventFilter answers, and its result decides for the
// frame.
void Form1Frame::closeEvent(QCloseEvent *event)
{
    // Form1's own closing ends the program; the frame goes with it.
    if (form_.isHidden() || form_.close())
        event->accept();
    else
        event->ignore();
}

void Form1Frame::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Form1Frame::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has finished, so that no question opens inside it.
    QTimer::singleShot(0, this, [this, path] {
        // The timer fires from the event loop, outside any handler, so the boundary is drawn here.
        // The path was copied into the timer's function, since dropEvent has returned by then.
        CallHandler("Form1Frame.dropEvent", [this, &path] { OpenFile(path); });
    });
}
