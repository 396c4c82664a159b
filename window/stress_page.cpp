// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/stress_page.h"

#include "window/stress_picture.h"

#include "analysis/real_text.h"
#include "base/exceptions.h"
#include "section/text/value_text.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace
{

// Takes the internal forces as text, has the stresses computed and shows their extremes and one
// picture, which can be exported. New values and edited fields are noted in pending_, which holds
// the work back while the page is hidden. start() reads the fields and either shows an input error
// itself or hands over to computation_. Both ways end in a new shown_, a display() and the Updated
// signal. The table, the messages, the picture and the export all draw on shown_, which stays null
// until the first outcome.
const QString kSvgFilter = QStringLiteral("SVG-Bild (*.svg)");
const QString kPngFilter = QStringLiteral("PNG-Bild (*.png)");
// A PNG twice the SVG's own size, sharp enough to print.
constexpr int kPngScale = 2;

// Ties the texts of an input field to the member of Forces it fills, so that start() can store a
// number by index without a case for each force.
struct ForceField {
    const char *name;
    const char *meaning;
    double stress::Forces::*member;
};
// One row per field, in the order of the page.
constexpr ForceField kForceFields[] = {
    {"N", "Normalkraft, positiv als Zug", &stress::Forces::N},
    {"Vy", "Querkraft in y-Richtung", &stress::Forces::Vy},
    {"Vz", "Querkraft in z-Richtung", &stress::Forces::Vz},
    {"Mx", "Torsionsmoment um die Stabachse", &stress::Forces::Mx},
    {"My", "Biegemoment um die y-Achse", &stress::Forces::My},
    {"Mz", "Biegemoment um die z-Achse", &stress::Forces::Mz},
};

// The order must match the header labels set in the constructor. MeaningColumn has to stay last:
// it stretches over the remaining width, and display() fits only the columns before it to their
// contents.
enum Column { ValueColumn, SymbolColumn, YColumn, ZColumn, CornerColumn, MeaningColumn };

QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(text);
    // Without the editable flag the text can be selected but not changed.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

StressPage::StressPage(char separator, QWidget *parent)
    : QWidget(parent), separator_(separator), kind_(new QComboBox(this)),
      extremes_(new QTableWidget(0, 6, this)), message_(new QLabel(this)), note_(new QLabel(this)),
      picture_(new StressPictureBox(this)),
      exportButton_(new QPushButton(QStringLiteral("&Exportieren…"), this))
{
    setObjectName(QStringLiteral("stressPage"));
    auto *fields = new QGridLayout;
    // The index joins forces_ and kForceFields here and again in start(), so both must have the
    // same length and order.
    for (std::size_t i = 0; i < forces_.size(); ++i) {
        const ForceField &field = kForceFields[i];
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(field.name));
        edit->setToolTip(QString::fromUtf8(field.meaning));
        edit->setAccessibleName(QString::fromUtf8(field.meaning));
        // An empty field is accepted: start() skips it, and the placeholder shows what it stands
        // for.
        edit->setPlaceholderText(QStringLiteral("0"));
        auto *label = new QLabel(QString::fromLatin1(field.name), this);
        label->setBuddy(edit);
        // Three rows, with a label and a field side by side in each half. N, Vy and Vz stand on
        // the left, the moments on the right: My has i = 4 and so lands in row 1 with its label in
        // column 2 and its field in column 3.
        const int row = static_cast<int>(i % 3);
        const int column = static_cast<int>(i / 3) * 2;
        fields->addWidget(label, row, column);
        fields->addWidget(edit, row, column + 1);
        forces_[i] = edit;
        connect(edit, &QLineEdit::textChanged, this, &StressPage::changed);
    }
    kind_->setObjectName(QStringLiteral("kind"));
    // The items follow the order of StressKind, because the index chosen here picks the picture
    // and the image in the outcome.
    kind_->addItem(QStringLiteral("\u03c3x"));
    kind_->addItem(QStringLiteral("\u03c4"));
    kind_->addItem(QStringLiteral("\u03c3v"));
    kind_->setAccessibleName(QStringLiteral("Bild"));
    // Another kind needs no new computation, as the outcome holds the pictures of all three.
    connect(kind_, &QComboBox::currentIndexChanged, this, &StressPage::showPicture);
    message_->setObjectName(QStringLiteral("stressMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #c00000"));
    message_->hide();
    note_->setObjectName(QStringLiteral("stressNote"));
    note_->setWordWrap(true);
    note_->hide();
    picture_->setObjectName(QStringLiteral("stressPicture"));
    extremes_->setObjectName(QStringLiteral("extremes"));
    extremes_->setHorizontalHeaderLabels({QStringLiteral("Wert"), QStringLiteral("Symbol"),
                                          QStringLiteral("y"), QStringLiteral("z"),
                                          QStringLiteral("Ecke"), QStringLiteral("Bedeutung")});
    extremes_->verticalHeader()->hide();
    extremes_->horizontalHeader()->setStretchLastSection(true);
    extremes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    extremes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    extremes_->setWordWrap(false);
    exportButton_->setObjectName(QStringLiteral("stressExport"));
    // showPicture() enables it once there is a picture to write.
    exportButton_->setEnabled(false);
    connect(exportButton_, &QPushButton::clicked, this, &StressPage::Export);

    auto *choice = new QHBoxLayout;
    auto *kindLabel = new QLabel(QStringLiteral("&Bild:"), this);
    kindLabel->setBuddy(kind_);
    choice->addWidget(kindLabel);
    choice->addWidget(kind_);
    choice->addStretch();
    choice->addWidget(exportButton_);
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(message_);
    left->addWidget(extremes_, 1);
    left->addWidget(note_);
    auto *right = new QVBoxLayout;
    right->addLayout(choice);
    right->addWidget(picture_);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // Finished is emitted in the page's own thread, so widgets may be touched here. Until it
    // comes, the previous outcome stays on show.
    connect(&computation_, &StressComputation::Finished, this,
            [this](std::shared_ptr<const StressOutcome> outcome) {
                shown_ = std::move(outcome);
                display();
                emit Updated();
            });
}

void StressPage::SetValues(std::shared_ptr<const ValuesOutcome> values)
{
    values_ = std::move(values);
    changed();
}

void StressPage::changed()
{
    pending_.Changed();
}

void StressPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Changes made while the page was hidden have only been marked; this starts the run for them.
    pending_.Shown();
}

void StressPage::start()
{
    // Forces may be typed before the first values arrive; there is nothing to compute from until
    // then.
    if (!values_)
        return;
    // Filled afresh on each run, so a field that has been emptied leaves nothing of its former
    // number behind.
    stress::Forces forces;
    for (std::size_t i = 0; i < forces_.size(); ++i) {
        const std::string text = forces_[i]->text().toStdString();
        if (text.empty())
            continue;
        try {
            forces.*kForceFields[i].member = parseFiniteReal(text, separator_);
        } catch (const Exception &) {
            // The first field that does not read as a number ends the run. The outcome made here
            // has a problem and nothing else, so display() clears the table and the picture along
            // with showing the message.
            auto outcome = std::make_shared<StressOutcome>();
            outcome->problem =
                QStringLiteral("%1: „%2“ ist keine Zahl.")
                    .arg(QString::fromLatin1(kForceFields[i].name), forces_[i]->text());
            // The computation running would overwrite what is said here.
            computation_.Cancel();
            shown_ = std::move(outcome);
            display();
            emit Updated();
            return;
        }
    }
    computation_.Start(values_, forces, separator_);
}

void StressPage::display()
{
    // shown_ must be set before this is called; both callers assign it just before.
    const StressOutcome &outcome = *shown_;
    message_->setText(outcome.problem);
    message_->setVisible(!outcome.problem.isEmpty());
    note_->setText(outcome.note);
    note_->setVisible(!outcome.note.isEmpty());
    // Emptied in any case, so an outcome without stresses leaves no rows of the one before.
    extremes_->setRowCount(0);
    if (outcome.stresses) {
        const stress::StressResult &s = *outcome.stresses;
        struct Row {
            // Refers into the outcome held by shown_, which stays alive and unchanged while the
            // rows are filled.
            const stress::Extreme &extreme;
            const char *symbol;
            const char *meaning;
            // Decides two things: whether a corner number is shown, and whether the row also
            // appears without finite elements. The extremes of σx lie at corners and need no mesh.
            bool hasCorner;
        };
        const Row rows[] = {
            {s.sigmaMin, "\u03c3x,min", "kleinste Normalspannung", true},
            {s.sigmaMax, "\u03c3x,max", "größte Normalspannung", true},
            {s.tauMax, "|\u03c4|max", "größte Schubspannung", false},
            {s.misesMax, "\u03c3v,max", "größte Vergleichsspannung (von Mises)", false},
        };
        // A section without finite elements has no nodes in its field; then two of the four rows
        // remain.
        const bool meshed = !s.field.nodes.empty();
        auto number = [this](double value) {
            return QString::fromStdString(readableText(value, separator_));
        };
        for (const Row &row : rows) {
            if (!row.hasCorner && !meshed)
                continue; // τ and σv need the finite elements
            const int i = extremes_->rowCount();
            extremes_->insertRow(i);
            extremes_->setItem(i, ValueColumn, cell(number(row.extreme.value), Qt::AlignRight));
            extremes_->setItem(i, SymbolColumn, cell(QString::fromUtf8(row.symbol), Qt::AlignLeft));
            extremes_->setItem(i, YColumn, cell(number(row.extreme.y), Qt::AlignRight));
            extremes_->setItem(i, ZColumn, cell(number(row.extreme.z), Qt::AlignRight));
            extremes_->setItem(i, CornerColumn,
                               cell(row.hasCorner ? QString::number(row.extreme.corner) : QString(),
                                    Qt::AlignRight));
            extremes_->setItem(i, MeaningColumn,
                               cell(QString::fromUtf8(row.meaning), Qt::AlignLeft));
        }
        for (int column = ValueColumn; column < MeaningColumn; ++column)
            extremes_->resizeColumnToContents(column);
    }
    showPicture();
}

void StressPage::showPicture()
{
    // With nothing chosen the index is -1, which becomes a huge number here and fails the
    // comparison with the number of pictures below.
    const auto k = static_cast<std::size_t>(kind_->currentIndex());
    // An outcome can be there without pictures, because of a problem or for want of finite
    // elements; its picture texts are then empty.
    const bool drawn = shown_ && k < shown_->pictures.size() && !shown_->pictures[k].empty();
    if (drawn) {
        picture_->SetImage(shown_->images[k]);
    } else {
        // A white image of the usual size takes the place of the old one, so the picture of
        // earlier forces does not stay beside a new message.
        QImage blank(StressPictureBox::Width, StressPictureBox::Height,
                     QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        picture_->SetImage(blank);
    }
    exportButton_->setEnabled(drawn);
}

void StressPage::Export()
{
    const auto k = static_cast<std::size_t>(kind_->currentIndex());
    if (!shown_ || shown_->pictures[k].empty())
        return;
    QFileDialog dialog(this, QStringLiteral("Bild exportieren"), QString(),
                       kSvgFilter + QStringLiteral(";;") + kPngFilter);
    dialog.setObjectName(QStringLiteral("stressExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // A name without a suffix takes that of the chosen file type.
    QString path = dialog.selectedFiles().constFirst();
    // A suffix that was typed outweighs the chosen file type: "bild.png" becomes a PNG even under
    // the SVG filter, while a suffix other than png gets SVG content. Lower case makes "PNG" count
    // as well.
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) {
        // The name "bild" becomes "bild.png" under the PNG filter and "bild.svg" otherwise.
        suffix = dialog.selectedNameFilter() == kPngFilter ? QStringLiteral("png")
                                                           : QStringLiteral("svg");
        path += QLatin1Char('.') + suffix;
    }
    if (!writePicture(path, suffix == QStringLiteral("png")))
        QMessageBox::warning(
            this, QStringLiteral("Spannungen"),
            QStringLiteral("„%1“ kann nicht geschrieben werden.").arg(QFileInfo(path).fileName()));
}

// Writes the picture of the chosen kind and returns true only when the file is complete. shown_
// must hold that picture, which Export() checks beforehand. QSaveFile writes to a temporary file
// and puts it in place at commit, so a failure leaves an existing file of that name as it was.
bool StressPage::writePicture(const QString &path, bool png) const
{
    const std::string &svg = shown_->pictures[static_cast<std::size_t>(kind_->currentIndex())];
    if (png) {
        // The SVG is rendered anew at twice its size; enlarging the image made for the page would
        // blur it.
        const QSize size = QSvgRenderer(QByteArray::fromStdString(svg)).defaultSize() * kPngScale;
        const QImage image = renderedSvg(svg, size);
        QSaveFile file(path);
        // The order matters: commit is reached only after opening and saving have succeeded.
        // Otherwise the file object discards what it wrote when it goes out of scope.
        return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
    }
    QSaveFile file(path);
    // write returns the number of bytes taken, or -1 on an error, so comparing it with the full
    // size catches a partial write too. The size is in bytes, not characters, which matters for
    // the Greek letters in UTF-8.
    return file.open(QIODevice::WriteOnly) &&
           file.write(svg.data(), static_cast<qint64>(svg.size())) ==
               static_cast<qint64>(svg.size()) &&
           file.commit();
}
