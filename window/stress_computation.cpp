// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/stress_computation.h"

#include "window/stress_picture.h"

#include "werte/rings.h"

#include <QMetaObject>

#include <exception>
#include <utility>

// Computes stresses with their pictures on a worker thread and hands the result back to the thread
// of the owning object. Each start asks the run before it to stop and takes a new generation
// number; the worker returns its result by a queued call, and a result whose number is no longer
// current is dropped. The stop request only saves work, while the number decides what is
// delivered. The worker holds its own copies of number, token and input, so the members need no
// lock.
StressPictureWords windowPictureWords(char separator)
{
    return {"F/L\u00b2", "Ecke", separator};
}

StressOutcome computeStresses(const ValuesOutcome &values, const stress::Forces &forces,
                              char separator, std::stop_token stop)
{
    StressOutcome outcome;
    if (!values.failure.isEmpty() || values.values.problem) {
        outcome.problem = QStringLiteral("Die Listen ergeben keinen Querschnitt.");
        return outcome;
    }
    const ListValues &list = values.values;
    const torsion::SectionFields *fields = list.fields.get();
    // Asked before the shear forces, so that fields still on their way are not reported as missing
    // for good.
    if (!fields && values.torsionPending) {
        outcome.problem = QStringLiteral("Die finiten Elemente werden noch berechnet …");
        return outcome;
    }
    // Without fields, forces that cause no shear still pass and give σx further down.
    if (!fields && forces.shears()) {
        outcome.problem =
            QStringLiteral("Ohne finite Elemente gibt es keine Schubspannungen aus Vy, Vz und Mx.");
        return outcome;
    }
    const Rings rings = oneRing(list.corners);
    outcome.stresses = stress::sectionStresses(list.values, rings, fields, forces);
    if (!fields) {
        outcome.note = QStringLiteral("Ohne finite Elemente gibt es kein Bild der Spannungen.");
        return outcome;
    }
    const StressPictureWords words = windowPictureWords(separator);
    const StressKind kinds[] = {StressKind::Sigma, StressKind::Tau, StressKind::Mises};
    for (const StressKind kind : kinds) {
        // Checked before each picture, so a cancelled run ends after at most one more.
        if (stop.stop_requested())
            throw torsion::Cancelled();
        const auto k = static_cast<std::size_t>(kind);
        outcome.pictures[k] = stressPictureSvg(*outcome.stresses, rings, kind, words);
        // Rendered here to keep the work off the window's thread; a QImage, unlike a QPixmap, may
        // be made outside it.
        outcome.images[k] = renderedSvg(outcome.pictures[k],
                                        QSize(StressPictureBox::Width, StressPictureBox::Height));
    }
    return outcome;
}

StressComputation::StressComputation(QObject *parent) : QObject(parent)
{
    // With two threads a new run can begin while a cancelled one is still on its way to its next
    // check.
    pool_.setMaxThreadCount(2);
}

StressComputation::~StressComputation()
{
    if (current_)
        current_->request_stop();
    pool_.waitForDone();
}

void StressComputation::Start(std::shared_ptr<const ValuesOutcome> values,
                              const stress::Forces &forces, char separator)
{
    if (current_)
        current_->request_stop();
    current_ = std::make_unique<std::stop_source>();
    const unsigned long long generation = ++generation_;
    const std::stop_token stop = current_->get_token();
    busy_ = true;
    pool_.start([this, generation, stop, values = std::move(values), forces, separator] {
        auto outcome = std::make_shared<StressOutcome>();
        try {
            *outcome = computeStresses(*values, forces, separator, stop);
        } catch (const torsion::Cancelled &) {
            // Nothing is delivered and busy_ stays untouched, as whoever asked for the stop has
            // already set it.
            return;
        } catch (const std::exception &error) {
            outcome->problem = QString::fromUtf8(error.what());
        } catch (...) {
            outcome->problem = QStringLiteral("unknown error");
        }
        // The destructor waits for the worker, so `this` outlives the call.
        QMetaObject::invokeMethod(
            this,
            [this, generation, outcome = std::shared_ptr<const StressOutcome>(outcome)] {
                deliver(generation, outcome);
            },
            Qt::QueuedConnection);
    });
}

void StressComputation::Cancel()
{
    if (current_)
        current_->request_stop();
    current_.reset();
    // A result already queued can no longer be stopped; the new number makes deliver drop it.
    ++generation_;
    busy_ = false;
}

void StressComputation::deliver(unsigned long long generation,
                                std::shared_ptr<const StressOutcome> outcome)
{
    if (generation != generation_)
        return;
    busy_ = false;
    current_.reset();
    emit Finished(std::move(outcome));
}
