// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/section_file.h"
#include "window/shape_entry.h"

#include <QDialog>
#include <QString>
#include <QWidget>

#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

// The outline of a shape as the preview draws it, scaled to fit, y to the right, z upwards.
class ShapePreview : public QWidget
{
    Q_OBJECT

public:
    explicit ShapePreview(QWidget *parent = nullptr);

    void SetRings(std::vector<BulgeRing> rings);
    const std::vector<BulgeRing> &Rings() const { return rings_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<BulgeRing> rings_;
};

// "Neu aus Profil": the kind of standard shape, its dimensions as text fields with the window's
// decimal separator (filled with a common section of the kind) and a preview that follows them,
// with the reason below it while they make no section. OK takes the shape's outline for the
// lists; while the dimensions make no section, or the section has a hole, OK shows why and the
// dialog stays open.
class ShapeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ShapeDialog(char separator, QWidget *parent = nullptr);

    // After OK: the lists and the name of the undo step ("Neu aus Profil i:h=300,...").
    const SectionLists &Lists() const { return lists_; }
    const QString &StepName() const { return stepName_; }

    void accept() override;

private:
    void chooseKind(int index);
    void dimensionsChanged();
    void take();
    std::vector<std::string> texts() const;

    char separator_;
    QComboBox *kind_;
    QFormLayout *dimensions_;
    std::vector<QLineEdit *> fields_;
    ShapePreview *preview_;
    QLabel *problem_;
    ShapeEntry entry_;
    SectionLists lists_;
    QString stepName_;
};
