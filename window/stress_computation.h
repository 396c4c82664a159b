// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window/values_computation.h"

#include "werte/stress/stress.h"
#include "werte/stress/stress_pictures.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <array>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

// What one computation of the stress page gave: the stresses and their three pictures (SVG,
// in the order of StressKind), or the reason why there are none, in the window's words. A
// section without finite elements has σx but no pictures; `note` says why.
struct StressOutcome {
    std::optional<stress::StressResult> stresses;
    std::array<std::string, 3> pictures;
    std::array<QImage, 3> images; // the pictures rendered for the page
    QString problem;
    QString note;
};

// The words of the window's pictures.
StressPictureWords windowPictureWords(char separator);

// Computes the stress page's content on a thread of its own from a values outcome (its exact
// values, corners and, once the finite elements are done, their fields) and the forces. As
// ValuesComputation: a newer Start cancels the one before (its result is dropped), only the
// newest reaches Finished, exceptions of the worker become the problem, and the destructor
// waits for the worker. A change of the forces alone reuses the outcome's fields: no new mesh.
class StressComputation : public QObject
{
    Q_OBJECT

public:
    explicit StressComputation(QObject *parent = nullptr);
    ~StressComputation() override;

    void Start(std::shared_ptr<const ValuesOutcome> values, const stress::Forces &forces,
               char separator);
    // Drops the computation running, whose result is then never delivered.
    void Cancel();
    bool Busy() const { return busy_; }

signals:
    void Finished(std::shared_ptr<const StressOutcome> outcome);

private:
    void deliver(unsigned long long generation, std::shared_ptr<const StressOutcome> outcome);

    QThreadPool pool_;
    std::unique_ptr<std::stop_source> current_;
    unsigned long long generation_ = 0;
    bool busy_ = false;
};

// The stresses of a values outcome under `forces`, with their pictures: what the worker
// computes, on the caller's thread. Throws torsion::Cancelled once `stop` asks to stop.
StressOutcome computeStresses(const ValuesOutcome &values, const stress::Forces &forces,
                              char separator, std::stop_token stop = {});
