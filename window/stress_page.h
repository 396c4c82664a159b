// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/shown_work.h"
#include "window/stress_computation.h"
#include "window/values_computation.h"

#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class StressPictureBox;

// "Spannungen", the values window's second page: the stresses of the section under the
// internal forces typed into six fields (N, Vy, Vz, Mx, My, Mz, each empty for 0, with the
// window's decimal separator), a table of their extremes and a picture of σx, τ or σv.
//
// It follows the values window: each outcome it is given (the exact values first, then with
// the finite elements) and each edit of a force computes the stresses anew on a thread of its
// own, a force alone from the fields it has, without a new mesh. It computes only while it is
// shown. A force that is no number is named below the fields and nothing is computed.
// Exportieren… writes the picture shown as SVG or PNG.
class StressPage : public QWidget
{
    Q_OBJECT

public:
    explicit StressPage(char separator, QWidget *parent = nullptr);

    // The newest outcome of the values window.
    void SetValues(std::shared_ptr<const ValuesOutcome> values);

    StressComputation &Computation() { return computation_; }
    QLineEdit *Force(int i) const { return forces_[static_cast<std::size_t>(i)]; }
    QComboBox *Kind() const { return kind_; }
    QTableWidget *Extremes() const { return extremes_; }
    QLabel *Message() const { return message_; }
    StressPictureBox *Picture() const { return picture_; }
    QPushButton *ExportButton() const { return exportButton_; }

    void Export();
    // A computation is due or under way.
    bool Busy() const { return pending_.Pending() || computation_.Busy(); }

signals:
    // The page shows the outcome of the newest computation.
    void Updated();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void changed();
    void start();
    void display();
    void showPicture();
    bool writePicture(const QString &path, bool png) const;

    char separator_;
    std::shared_ptr<const ValuesOutcome> values_;
    std::shared_ptr<const StressOutcome> shown_;
    StressComputation computation_;
    ShownWork pending_{*this, [this] { start(); }};

    std::array<QLineEdit *, 6> forces_;
    QComboBox *kind_;
    QTableWidget *extremes_;
    QLabel *message_;
    QLabel *note_;
    StressPictureBox *picture_;
    QPushButton *exportButton_;
};
