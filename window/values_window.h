// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/shown_work.h"
#include "window/values_computation.h"
#include "window/values_table.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TEditListBox;
class StressPage;
class TForm1;
class ValuesPicture;

// "Querschnittswerte": every value n-eck-werte computes for the corners in the main window's
// lists, beside the main window, in a table of value, symbol and meaning (n-eck-werte's
// digits and symbols, German meanings) with a picture of the section, its centroid and its
// principal axes.
//
// It follows the lists: every change of an item and every press of "Berechnen" computes the
// values anew from the item texts as they stand (each list without its entry line), on a
// thread of its own while a bar shows that it works; a newer change cancels the computation
// before it. While the texts make no section it shows n-eck-werte's reason in German, with the
// row, and marks the place in its picture. It only reads the lists: the main window's labels
// and drawing are never touched, and no error of its own reaches the exception display.
//
// Kopieren (Ctrl+C) puts the table on the clipboard as tab-separated text; Exportieren… writes
// n-eck-werte's csv or json report. A second page, "Spannungen" (stress_page.h), shows the
// stresses under the forces typed there.
class ValuesWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ValuesWindow(TForm1 &form, QWidget *parent = nullptr);

    ValuesComputation &Computation() { return computation_; }
    QTableWidget *Table() const { return table_; }
    QLabel *Summary() const { return summary_; }
    QLabel *Message() const { return message_; }
    QLabel *Note() const { return note_; }
    ValuesPicture *Picture() const { return picture_; }
    QProgressBar *Progress() const { return progress_; }
    QPushButton *CopyButton() const { return copyButton_; }
    QPushButton *ExportButton() const { return exportButton_; }
    QTabWidget *Pages() const { return pages_; }
    StressPage *Stresses() const { return stressPage_; }

    // The table as Copy puts it on the clipboard; empty while there are no values.
    std::string TableText() const;
    void Copy();
    void Export();

signals:
    // The window shows the outcome of the newest computation.
    void Updated();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void watch(TEditListBox &list);
    void listsChanged();
    void start();
    void display(const ValuesOutcome &outcome);
    void showValues(const ListValues &values, bool torsionPending);
    void showProblem(const QString &text);
    void writeReport(const QString &path, bool json);

    TForm1 &form_;
    ValuesComputation computation_;
    ShownWork pending_{*this, [this] { start(); }};
    std::shared_ptr<const ValuesOutcome> shown_;
    char separator_;

    ValuesPicture *picture_;
    QProgressBar *progress_;
    QLabel *summary_;
    QTableWidget *table_;
    QLabel *message_;
    QLabel *note_;
    QPushButton *copyButton_;
    QPushButton *exportButton_;
    StressPage *stressPage_;
    QTabWidget *pages_;
};

// Opens the values window of `form`, made on first use and kept until the form goes; brings
// it to the front when it is open already.
ValuesWindow *ShowValuesWindow(TForm1 &form);
// The values window of `form`, or nullptr while it has not been opened.
ValuesWindow *FindValuesWindow(const TForm1 &form);
