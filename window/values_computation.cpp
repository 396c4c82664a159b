// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/values_computation.h"

#include "window/values_picture.h"

#include <QMetaObject>

#include <exception>
#include <future>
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
    // Two threads each, so that a new computation starts while the cancelled one winds down.
    // The threads stay: a thread's first text costs it a font cache of its own.
    pool_.setMaxThreadCount(2);
    pool_.setExpiryTimeout(-1);
    picturePool_.setMaxThreadCount(2);
    picturePool_.setExpiryTimeout(-1);
}

std::future<QImage> ValuesComputation::drawBeside(const std::vector<Corner> &corners,
                                                  const SectionValues &values, QSize size,
                                                  std::stop_token stop)
{
    auto promise = std::make_shared<std::promise<QImage>>();
    std::future<QImage> picture = promise->get_future();
    picturePool_.start([promise, corners, values, size, stop] {
        // A picture that waited for a thread while a newer edit came is not drawn at all: the
        // outcome it belongs to is dropped.
        if (stop.stop_requested()) {
            promise->set_value(QImage());
            return;
        }
        try {
            promise->set_value(sectionPicture(corners, values, size));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return picture;
}

ValuesComputation::~ValuesComputation()
{
    // The request comes before the wait to keep the wait short. A delivery still queued afterwards
    // is discarded by Qt together with this object.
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
                // The picture needs only the outline and its sums, and takes about as long
                // as the plastic values on a large section: it is drawn beside them.
                std::future<QImage> picture;
                outcome.values = exactListValues(
                    y, z, separator, stop,
                    [&](const std::vector<Corner> &corners, const SectionValues &values) {
                        picture = drawBeside(corners, values, pictureSize, stop);
                    });
                if (stop.stop_requested())
                    throw torsion::Cancelled();
                outcome.picture = picture.valid() && !outcome.values.problem
                                      ? picture.get()
                                      : valuesPicture(outcome.values, pictureSize);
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
        if (full) {
            finishedUpTo_ = generation;
            post(generation, std::move(full));
        }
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
        // When the finite elements are done before the exact values reach the window (a
        // section they leave out, say), the window shows only the full values, once.
        if (finishedUpTo_ < generation)
            emit ExactValuesReady(std::move(outcome));
        return;
    }
    busy_ = false;
    current_.reset();
    emit Finished(std::move(outcome));
}
