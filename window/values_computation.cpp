// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/values_computation.h"

#include "window/values_picture.h"

#include <QMetaObject>

#include <exception>
#include <utility>

namespace
{

// Runs `step` on the outcome; a cancelled step gives nothing, an error that is no problem of
// the section gives its reason.
template <class Step>
std::shared_ptr<ValuesOutcome> attempt(std::shared_ptr<ValuesOutcome> outcome, Step step)
{
    try {
        step(*outcome);
    } catch (const torsion::Cancelled &) {
        return nullptr;
    } catch (const std::exception &error) {
        outcome->failure = QString::fromUtf8(error.what());
    } catch (...) {
        outcome->failure = QStringLiteral("unknown error");
    }
    return outcome;
}

} // namespace

ValuesComputation::ValuesComputation(QObject *parent) : QObject(parent)
{
    // Two threads, so that a new computation starts while the cancelled one winds down.
    pool_.setMaxThreadCount(2);
}

ValuesComputation::~ValuesComputation()
{
    if (current_)
        current_->request_stop();
    pool_.waitForDone();
}

void ValuesComputation::Start(std::vector<std::string> y, std::vector<std::string> z,
                              char separator, QSize pictureSize)
{
    if (current_)
        current_->request_stop();
    current_ = std::make_unique<std::stop_source>();
    const unsigned long long generation = ++generation_;
    const std::stop_token stop = current_->get_token();
    const std::function<void(std::stop_token)> before = BeforeWork;
    const std::function<void(std::stop_token)> beforeTorsion = BeforeTorsion;
    pool_.start([this, generation, stop, before, beforeTorsion, y = std::move(y), z = std::move(z),
                 separator, pictureSize] {
        if (before)
            before(stop);
        std::shared_ptr<ValuesOutcome> exact =
            attempt(std::make_shared<ValuesOutcome>(), [&](ValuesOutcome &outcome) {
                outcome.values = exactListValues(y, z, separator, stop);
                if (stop.stop_requested())
                    throw torsion::Cancelled();
                outcome.picture = valuesPicture(outcome.values, pictureSize);
            });
        if (!exact)
            return;
        if (!exact->failure.isEmpty() || exact->values.problem) {
            post(generation, std::move(exact));
            return;
        }
        auto early = std::make_shared<ValuesOutcome>(*exact);
        early->torsionPending = true;
        post(generation, std::move(early));
        if (beforeTorsion)
            beforeTorsion(stop);
        std::shared_ptr<ValuesOutcome> full =
            attempt(std::move(exact), [&](ValuesOutcome &o) { addTorsionValues(o.values, stop); });
        if (full)
            post(generation, std::move(full));
    });
    if (!busy_) {
        busy_ = true;
        emit Started();
    }
}

void ValuesComputation::post(unsigned long long generation,
                             std::shared_ptr<const ValuesOutcome> outcome)
{
    // The destructor waits for the worker, so `this` outlives the call.
    QMetaObject::invokeMethod(
        this, [this, generation, outcome] { deliver(generation, outcome); }, Qt::QueuedConnection);
}

void ValuesComputation::deliver(unsigned long long generation,
                                std::shared_ptr<const ValuesOutcome> outcome)
{
    if (generation != generation_)
        return;
    if (outcome->torsionPending) {
        emit ExactValuesReady(std::move(outcome));
        return;
    }
    busy_ = false;
    current_.reset();
    emit Finished(std::move(outcome));
}
