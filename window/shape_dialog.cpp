// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/shape_dialog.h"

#include "section/elastic/arc_section.h"

#include "classlib/handler_boundary.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Lets the user choose a standard shape, type its dimensions and see it drawn while typing.
// Choosing a kind rebuilds the text fields, and a change in a field reads them anew into entry_,
// from which the preview and the problem line are filled. OK works from that same entry_ without
// reading the fields again, so a field has to report its changes to dimensionsChanged. The lists
// and the step name are set just before the dialog closes as accepted.
constexpr int kPreviewSide = 220;
constexpr int kPreviewMargin = 12;
// The chords of the preview stand off the arcs by a thousandth of the shape's size, which no
// pixel of it shows.
constexpr double kPreviewChordParts = 1000;
const QColor kFill(0xcf, 0xdc, 0xff);
const QColor kOutline(0x00, 0x00, 0xff);

} // namespace

ShapePreview::ShapePreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shapePreview"));
    setFixedSize(kPreviewSide, kPreviewSide);
}

void ShapePreview::SetRings(std::vector<BulgeRing> rings)
{
    rings_ = std::move(rings);
    update();
}

void ShapePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (rings_.empty())
        return;
    // The first ring is the outer outline, so its box alone sets scale and centre; the rings after
    // it are holes.
    SectionBox box = ringBox(rings_[0]);
    const double size = std::max(box.yMax - box.yMin, box.zMax - box.zMin);
    // One scale for both axes keeps the proportions. The longer side fills 220 - 2 * 12 = 196
    // pixels, so a box of 200 by 100 is drawn at 0.98 pixels per unit.
    const double scale = (kPreviewSide - 2 * kPreviewMargin) / size;
    QPainterPath path;
    // With the odd-even rule a ring inside another stays unfilled, whichever way round the two
    // run.
    path.setFillRule(Qt::OddEvenFill);
    for (const BulgeRing &ring : rings_) {
        const std::vector<Corner> corners = polygonised(ring, size / kPreviewChordParts);
        QPolygonF polygon;
        for (const Corner &corner : corners)
            polygon << QPointF(corner.y, corner.z);
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // y to the right, z upwards, the shape's box in the middle.
    painter.translate(width() / 2.0, height() / 2.0);
    // Qt's y axis points down, hence the minus sign. The painter applies the last transformation
    // first: a point is moved so that the box's middle is at the origin, then scaled, then shifted
    // to the widget's middle.
    painter.scale(scale, -scale);
    painter.translate(-(box.yMin + box.yMax) / 2, -(box.zMin + box.zMax) / 2);
    // A pen of width 0 is cosmetic: it stays one pixel wide, where another width would be
    // multiplied by the scale.
    painter.setPen(QPen(kOutline, 0));
    painter.setBrush(kFill);
    painter.drawPath(path);
}

ShapeDialog::ShapeDialog(char separator, QWidget *parent)
    : QDialog(parent), separator_(separator), kind_(new QComboBox(this)),
      dimensions_(new QFormLayout), preview_(new ShapePreview(this)), problem_(new QLabel(this))
{
    setObjectName(QStringLiteral("shapeDialog"));
    setWindowTitle(QStringLiteral("Neu aus Profil"));
    kind_->setObjectName(QStringLiteral("shapeKind"));
    // An item's position is the form's index in shapeForms(), which chooseKind and
    // dimensionsChanged use as it stands. Sorting the items would break that.
    for (std::size_t i = 0; i < shapeForms().size(); ++i)
        kind_->addItem(QString::fromStdString(shapeFormText(i).name));
    problem_->setObjectName(QStringLiteral("shapeProblem"));
    problem_->setWordWrap(true);
    // Room for two lines is kept even without a problem, so a message of that length does not
    // shift the rest.
    problem_->setMinimumHeight(2 * problem_->fontMetrics().height());

    auto *kindRow = new QFormLayout;
    kindRow->addRow(QStringLiteral("&Art:"), kind_);
    auto *left = new QVBoxLayout;
    left->addLayout(kindRow);
    left->addLayout(dimensions_);
    left->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(preview_, 0, Qt::AlignTop);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(new QLabel(QStringLiteral("Längen in einer Einheit Ihrer Wahl; die Mitte "
                                                "des umschließenden Rechtecks liegt im Ursprung."),
                                 this));
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ShapeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ShapeDialog::reject);
    connect(kind_, &QComboBox::currentIndexChanged, this, &ShapeDialog::chooseKind);
    // The first item became current before the signal was connected, so the fields of kind 0 have
    // to be made by this call.
    chooseKind(0);
}

void ShapeDialog::chooseKind(int index)
{
    // removeRow also deletes the label and the field of the row, so the pointers in fields_ are
    // dangling until they are cleared below.
    while (dimensions_->rowCount() > 0)
        dimensions_->removeRow(0);
    fields_.clear();
    // The combo box reports -1 when nothing is chosen; that is taken as the first form.
    const auto form = static_cast<std::size_t>(std::max(index, 0));
    const ShapeFormText &text = shapeFormText(form);
    const std::vector<std::string> examples = exampleTexts(form, separator_);
    for (std::size_t k = 0; k < text.labels.size(); ++k) {
        auto *field = new QLineEdit(QString::fromStdString(examples[k]), this);
        // The key goes over with its length, so it need not end in a null character.
        field->setObjectName(
            QString::fromUtf8(shapeForms()[form].keys[k].data(),
                              static_cast<qsizetype>(shapeForms()[form].keys[k].size())));
        // Connected after the example text is in place, so filling the fields triggers no reading
        // while fields_ is still incomplete. The call after the loop reads them all once.
        connect(field, &QLineEdit::textChanged, this, &ShapeDialog::dimensionsChanged);
        auto *label = new QLabel(QString::fromStdString(text.labels[k]) + QLatin1Char(':'), this);
        label->setBuddy(field);
        dimensions_->addRow(label, field);
        // At once, not when the layout's queued showing comes, so that a kind chosen shows its
        // fields before the next key.
        label->show();
        field->show();
        fields_.push_back(field);
    }
    dimensionsChanged();
}

std::vector<std::string> ShapeDialog::texts() const
{
    std::vector<std::string> texts;
    for (const QLineEdit *field : fields_)
        texts.push_back(field->text().toStdString());
    return texts;
}

void ShapeDialog::dimensionsChanged()
{
    CallHandler("NeuAusProfil.Masse", [this] {
        // The entry is replaced as a whole. When the reading fails its rings are empty, so the
        // preview turns blank and no earlier shape is left for OK to take.
        entry_ = readShapeEntry(static_cast<std::size_t>(std::max(kind_->currentIndex(), 0)),
                                texts(), separator_);
        preview_->SetRings(entry_.rings);
        problem_->setText(QString::fromStdString(entry_.problem));
    });
}

void ShapeDialog::accept()
{
    CallHandler("NeuAusProfil.OK", [this] { take(); });
}

void ShapeDialog::take()
{
    if (!entry_.shape) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(entry_.problem));
        return;
    }
    const ShapeLists shape = shapeLists(*entry_.shape, entry_.rings, separator_);
    if (!shape.lists) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(shape.refusal));
        return;
    }
    lists_ = *shape.lists;
    stepName_ =
        QStringLiteral("Neu aus Profil %1").arg(QString::fromStdString(shapeText(*entry_.shape)));
    // The base class is named because a plain accept() would lead back here through the override.
    QDialog::accept();
}
