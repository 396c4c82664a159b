// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/values_window.h"

#include "window/stress_page.h"
#include "window/unit1.h"
#include "window/values_picture.h"
#include "window/values_window_place.h"
#include "window/values_words.h"

#include "classlib/accessible_roles.h"
#include "classlib/button.h"
#include "classlib/edit_list_box.h"
#include "classlib/national.h"
#include "section/report/report.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// Shows the values of the section described by the form's two lists and lets the user copy or
// export them. Changes in the lists go through listsChanged() to pending_, which holds start() as
// its work; start() hands the texts to computation_. The outcome comes back by signal, is kept in
// shown_ and drawn by display(), which ends in either showValues() or showProblem(). Copying and
// exporting work from shown_, not from the widgets, so shown_ has to be replaced before display()
// runs. The window is a child of the form and is found again by its object name.
const QString kTitle = QStringLiteral("Querschnittswerte");
const QString kCsvFilter = QStringLiteral("CSV-Datei (*.csv)");
const QString kJsonFilter = QStringLiteral("JSON-Datei (*.json)");
constexpr char kTorsionPending[] = "Torsion und Schub (finite Elemente) werden noch berechnet …";

// The order has to match the header labels set in the constructor.
enum Column { ValueColumn, SymbolColumn, MeaningColumn };

// A list's texts without its entry line, the last item when it is empty.
std::vector<std::string> textsOf(const TEditListBox &list)
{
    // Just one trailing empty item is left out: "0", "5", "" gives two texts, while "0", "", ""
    // also gives two, the second of them empty. Empty items further up stay, so that a text's
    // position still matches its row in the list.
    int count = list.Items.Count();
    if (count > 0 && list.Items.Get(count - 1).empty())
        --count;
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        texts.push_back(list.Items.Get(i));
    return texts;
}

// n-eck-werte names a place by its line; here the lines are the lists' rows.
QString located(int row, const std::string &reason)
{
    // Translated before the row is put in front, because some phrases match only at the start of
    // the text. The text goes in as the last argument, so a "%1" quoted from an entry is not taken
    // for a placeholder. A row of 0 means that no row is known.
    const QString text = GermanMessage(QString::fromStdString(reason));
    return row > 0 ? QStringLiteral("Zeile %1: %2").arg(row).arg(text) : text;
}

// The new item belongs to nobody until the caller hands it to a table.
QTableWidgetItem *cell(const std::string &text, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// A cell's text, in the item the cell has: a cell that keeps its text is not painted anew.
void setCell(QTableWidget &table, int row, int column, const std::string &text,
             Qt::Alignment alignment)
{
    QTableWidgetItem *item = table.item(row, column);
    // A row just added has no items yet, and a row that was a heading has lost those of its symbol
    // and meaning columns.
    if (!item) {
        table.setItem(row, column, cell(text, alignment));
        return;
    }
    const QString value = QString::fromStdString(text);
    if (item->text() != value)
        item->setText(value);
    const Qt::Alignment aligned = alignment | Qt::AlignVCenter;
    // The same row can change between a heading, aligned left, and a value, aligned right, so a
    // reused item may carry the wrong alignment.
    if (item->textAlignment() != static_cast<int>(aligned))
        item->setTextAlignment(aligned);
}

} // namespace

// Members are initialized in the order of their declaration, so separator_ has to stay declared
// before stressPage_, which is built from it. The stress page starts without a parent and gets one
// when it is added to pages_; the other widgets belong to the window from the start. Qt::Window
// keeps this a window of its own although it has a parent.
ValuesWindow::ValuesWindow(TForm1 &form, QWidget *parent)
    : QWidget(parent, Qt::Window), form_(form), separator_(DecimalSeparator()),
      picture_(new ValuesPicture(this)), progress_(new QProgressBar(this)),
      summary_(new QLabel(this)), table_(new QTableWidget(0, 3, this)), message_(new QLabel(this)),
      note_(new QLabel(this)), copyButton_(new QPushButton(QStringLiteral("&Kopieren"), this)),
      exportButton_(new QPushButton(QStringLiteral("&Exportieren…"), this)),
      stressPage_(new StressPage(separator_)), pages_(new QTabWidget(this))
{
    // FindValuesWindow searches for exactly this name; with another one ShowValuesWindow would
    // make a new window at each call.
    setObjectName(QStringLiteral("valuesWindow"));
    setWindowTitle(kTitle);
    picture_->setObjectName(QStringLiteral("picture"));
    SetAccessibleRole(*picture_, QAccessible::Graphic);
    picture_->setAccessibleName(QStringLiteral("Bild des Querschnitts"));
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setAccessibleName(QStringLiteral("Berechnung läuft"));
    // No measure of the work is known in advance: the bar only shows that it goes on.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedWidth(ValuesPicture::Side);
    progress_->hide();
    summary_->setObjectName(QStringLiteral("summary"));
    message_->setObjectName(QStringLiteral("message"));
    // Named for what they are; what they say is their description, which changes.
    message_->setAccessibleName(QStringLiteral("Meldung"));
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setStyleSheet(QStringLiteral("color: #c00000"));
    message_->hide();
    note_->setObjectName(QStringLiteral("note"));
    note_->setAccessibleName(QStringLiteral("Hinweis"));
    note_->setWordWrap(true);
    note_->hide();
    table_->setObjectName(QStringLiteral("table"));
    table_->setAccessibleName(QStringLiteral("Werte"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Wert"), QStringLiteral("Symbol"), QStringLiteral("Bedeutung")});
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed height taken from the font, so rows are not measured by their contents: a font 17
    // pixels high gives rows of 23.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    copyButton_->setObjectName(QStringLiteral("copy"));
    exportButton_->setObjectName(QStringLiteral("export"));

    auto *left = new QVBoxLayout;
    left->addWidget(picture_);
    left->addWidget(progress_);
    left->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copyButton_);
    buttons->addWidget(exportButton_);
    auto *right = new QVBoxLayout;
    right->addWidget(summary_);
    // Table and message share this place with equal stretch; showValues() and showProblem() show
    // one and hide the other.
    right->addWidget(table_, 1);
    right->addWidget(message_, 1);
    right->addWidget(note_);
    right->addLayout(buttons);
    auto *valuesPage = new QWidget;
    auto *layout = new QHBoxLayout(valuesPage);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    pages_->setObjectName(QStringLiteral("pages"));
    pages_->addTab(valuesPage, kTitle);
    pages_->addTab(stressPage_, QStringLiteral("&Spannungen"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(pages_);
    // PlaceValuesWindow starts from this size when no earlier place is remembered.
    resize(960, 600);

    auto *copy = new QAction(QStringLiteral("Kopieren"), this);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut belongs to the window and not to the button, so it also works while the focus
    // is on another widget here that does not take the key itself.
    copy->setShortcutContext(Qt::WindowShortcut);
    addAction(copy);
    connect(copy, &QAction::triggered, this, &ValuesWindow::Copy);
    connect(copyButton_, &QPushButton::clicked, this, &ValuesWindow::Copy);
    connect(exportButton_, &QPushButton::clicked, this, &ValuesWindow::Export);

    watch(*form.EditListBox1);
    watch(*form.EditListBox2);
    // A press computes anew even when no item has changed.
    connect(form.Button1, &QPushButton::clicked, this, &ValuesWindow::listsChanged);

    connect(&computation_, &ValuesComputation::Started, progress_, &QWidget::show);
    // The exact values at once; the finite elements, which may take a while, when they come.
    connect(&computation_, &ValuesComputation::ExactValuesReady, this,
            [this](std::shared_ptr<const ValuesOutcome> outcome) {
                // The shared pointer keeps the outcome alive for later copying and exporting, and
                // the stress page gets the same object.
                shown_ = std::move(outcome);
                display(*shown_);
                stressPage_->SetValues(shown_);
            });
    connect(&computation_, &ValuesComputation::Finished, this,
            [this](std::shared_ptr<const ValuesOutcome> outcome) {
                // The bar is hidden here and not when the exact values arrive, as the finite
                // elements may still be running then.
                progress_->hide();
                shown_ = std::move(outcome);
                display(*shown_);
                stressPage_->SetValues(shown_);
                // Sent last, when both pages have the final outcome, and not for the exact values
                // alone.
                emit Updated();
            });
    // There is nothing to copy or export before the first outcome; showValues() enables the
    // buttons.
    copyButton_->setEnabled(false);
    exportButton_->setEnabled(false);
}

// Connects the model's signals for changed, inserted, removed, moved, reset and reordered items,
// since each of these can change the corners or the row a problem is reported for.
void ValuesWindow::watch(TEditListBox &list)
{
    TListItems *items = &list.Items;
    connect(items, &QAbstractItemModel::dataChanged, this, &ValuesWindow::listsChanged);
    connect(items, &QAbstractItemModel::rowsInserted, this, &ValuesWindow::listsChanged);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &ValuesWindow::listsChanged);
    connect(items, &QAbstractItemModel::rowsMoved, this, &ValuesWindow::listsChanged);
    connect(items, &QAbstractItemModel::modelReset, this, &ValuesWindow::listsChanged);
    connect(items, &QAbstractItemModel::layoutChanged, this, &ValuesWindow::listsChanged);
}

void ValuesWindow::listsChanged()
{
    pending_.Changed();
}

void ValuesWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    pending_.Shown();
}

// textsOf() copies the texts, so the computation gets the lists as they stand now and later edits
// do not reach into it. The picture is ordered in the size of the widget that shows it.
void ValuesWindow::start()
{
    computation_.Start(textsOf(*form_.EditListBox1), textsOf(*form_.EditListBox2), separator_,
                       QSize(ValuesPicture::Side, ValuesPicture::Side));
}

void ValuesWindow::display(const ValuesOutcome &outcome)
{
    // Set before the branches below, since a problem has a picture too.
    picture_->SetImage(outcome.picture);
    // A failure comes first and has no row to name; then a problem in the lists. The values are
    // shown only when there is neither.
    if (!outcome.failure.isEmpty()) {
        showProblem(GermanMessage(outcome.failure));
        return;
    }
    if (const std::optional<ListProblem> &problem = outcome.values.problem) {
        showProblem(located(problem->row, problem->reason));
        return;
    }
    showValues(outcome.values, outcome.torsionPending);
}

void ValuesWindow::showProblem(const QString &text)
{
    summary_->clear();
    // This also deletes the items, so the next showValues() builds its cells afresh.
    table_->setRowCount(0);
    table_->hide();
    note_->hide();
    message_->setText(text);
    message_->setAccessibleDescription(text);
    message_->show();
    copyButton_->setEnabled(false);
    exportButton_->setEnabled(false);
}

void ValuesWindow::showValues(const ListValues &values, bool torsionPending)
{
    message_->hide();
    summary_->setText(QString::fromStdString(valuesSummary(values)));
    const std::vector<ValuesTableRow> rows = valuesTableRows(values, separator_);
    // Rows that remain keep their items, so going from the exact values to the complete ones
    // changes only cells whose text or alignment differs.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const ValuesTableRow &row = rows[static_cast<std::size_t>(i)];
        const int span = row.heading ? 3 : 1;
        // Set only on a difference: Qt prints a warning when a span of one cell is asked for where
        // no span exists.
        if (table_->columnSpan(i, ValueColumn) != span)
            table_->setSpan(i, ValueColumn, 1, span);
        if (row.heading) {
            setCell(*table_, i, ValueColumn, row.meaning, Qt::AlignLeft);
            // The heading covers these cells, and items left in them would be stale. takeItem()
            // hands over ownership, hence the delete; it returns nullptr for an empty cell, which
            // delete accepts.
            delete table_->takeItem(i, SymbolColumn);
            delete table_->takeItem(i, MeaningColumn);
            continue;
        }
        setCell(*table_, i, ValueColumn, row.value, Qt::AlignRight);
        setCell(*table_, i, SymbolColumn, row.symbol, Qt::AlignLeft);
        setCell(*table_, i, MeaningColumn, row.meaning, Qt::AlignLeft);
    }
    // Measured after the cells are filled; the meaning column takes the width that is left.
    table_->resizeColumnToContents(ValueColumn);
    table_->resizeColumnToContents(SymbolColumn);
    table_->show();

    QStringList notes;
    // A positive row puts the line number in front, so 5 gives "Zeile 5: Hinweis: …". The text is
    // German already and passes through GermanMessage unchanged, as no phrase matches it.
    if (values.droppedRow > 0)
        notes << located(values.droppedRow,
                         "Hinweis: die letzte Ecke wiederholt die erste und bleibt weg");
    if (!values.note.empty())
        notes << GermanMessage(QString::fromStdString(values.note));
    if (torsionPending)
        notes << QString::fromUtf8(kTorsionPending);
    note_->setText(notes.join(QLatin1Char('\n')));
    note_->setAccessibleDescription(note_->text());
    note_->setVisible(!notes.isEmpty());
    copyButton_->setEnabled(true);
    // An export holds every value, so it waits for the finite elements.
    exportButton_->setEnabled(!torsionPending);
}

std::string ValuesWindow::TableText() const
{
    // The cases in which display() does not show values, and the time before the first outcome.
    // Copy() and Export() take the empty text as the sign that there is nothing to give out.
    if (!shown_ || !shown_->failure.isEmpty() || shown_->values.problem)
        return {};
    return tabSeparated(valuesTableRows(shown_->values, separator_));
}

void ValuesWindow::Copy()
{
    const std::string text = TableText();
    // Without values the clipboard keeps what it holds.
    if (!text.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void ValuesWindow::Export()
{
    // This check also guarantees writeReport() an outcome with values in shown_.
    if (TableText().empty())
        return;
    QFileDialog dialog(this, QStringLiteral("Exportieren"), QString(),
                       kCsvFilter + QStringLiteral(";;") + kJsonFilter);
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // A name without a suffix takes that of the chosen file type.
    QString path = dialog.selectedFiles().constFirst();
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) {
        suffix = dialog.selectedNameFilter() == kJsonFilter ? QStringLiteral("json")
                                                            : QStringLiteral("csv");
        path += QLatin1Char('.') + suffix;
    }
    // Any suffix other than json gives csv and stays in the name: "a.txt" is written as csv,
    // "a.JSON" as json, and "a" with the csv filter becomes "a.csv".
    const bool json = suffix == QStringLiteral("json");
    writeReport(path, json);
}

void ValuesWindow::writeReport(const QString &path, bool json)
{
    const ListValues &values = shown_->values;
    const torsion::Result *torsion = values.torsion ? &*values.torsion : nullptr;
    const std::string report =
        json ? jsonReport(values.values, {}, torsion) : csvReport(values.values, {}, torsion);
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed export
    // leaves an existing file as it was. commit() also fails after a failed write, which is why
    // the result of write() is not looked at here.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(report.data(), static_cast<qint64>(report.size()));
        if (file.commit())
            return;
    }
    QMessageBox::warning(this, kTitle,
                         QStringLiteral("„%1“ kann nicht geschrieben werden: %2")
                             .arg(QFileInfo(path).fileName(), file.errorString()));
}

ValuesWindow *FindValuesWindow(const TForm1 &form)
{
    // Direct children suffice, because ShowValuesWindow makes the form itself the parent.
    return form.findChild<ValuesWindow *>(QStringLiteral("valuesWindow"),
                                          Qt::FindDirectChildrenOnly);
}

ValuesWindow *ShowValuesWindow(TForm1 &form)
{
    ValuesWindow *window = FindValuesWindow(form);
    if (!window) {
        window = new ValuesWindow(form, &form);
        // Placed before the first show, so the window does not appear elsewhere and then jump.
        PlaceValuesWindow(*window, form);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
