// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/values_computation.h"

#include "window/values_picture.h"

#include <QMetaObject>

#include <exception>
#include <utility>

namespace
{

// A cancelled computation gives nothing; an error that is no problem of the section gives
// its reason.
std::shared_ptr<const ValuesOutcome> compute(const std::vector<std::string> &y,
                                             const std::vector<std::string> &z, char separator,
                                             QSize pictureSize, const std::stop_token &stop)
{
    auto outcome = std::make_shared<ValuesOutcome>();
    try {
        outcome->values = listValues(y, z, separator, stop);
        // The values may be finished although a stop was requested; testing again saves rendering
        // a picture that deliver would drop.
        if (stop.stop_requested())
            return nullptr;
        outcome->picture = valuesPicture(outcome->values, pictureSize);
    } catch (const torsion::Cancelled &) {
        // Stands before the general handler so that a cancelled run ends silently and is not
        // reported as a failure.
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
    // The older worker is not disturbed by the replacement, since its token shares ownership of
    // the old stop state.
    current_ = std::make_unique<std::stop_source>();
    // Two quick calls get 1 and 2. A result numbered 1 that was already queued when the second
    // call came finds generation_ at 2 in deliver and is dropped, which the stop request alone
    // could not achieve.
    const unsigned long long generation = ++generation_;
    const std::stop_token stop = current_->get_token();
    // Copied on the calling thread, so the worker never reads the member while it is being
    // changed.
    const std::function<void(std::stop_token)> before = BeforeWork;
    pool_.start([this, generation, stop, before, y = std::move(y), z = std::move(z), separator,
                 pictureSize] {
        if (before)
            before(stop);
        std::shared_ptr<const ValuesOutcome> outcome = compute(y, z, separator, pictureSize, stop);
        if (!outcome)
            return;
        // The destructor waits for this thread, so `this` outlives the call.
        QMetaObject::invokeMethod(
            this, [this, generation, outcome] { deliver(generation, outcome); },
            Qt::QueuedConnection);
    });
    // A restart leaves busy_ set: three quick calls emit Started once, matched later by one
    // Finished.
    if (!busy_) {
        busy_ = true;
        emit Started();
    }
}

void ValuesComputation::deliver(unsigned long long generation,
                                std::shared_ptr<const ValuesOutcome> outcome)
{
    if (generation != generation_)
        return;
    // Reset before the signal, so that a slot of Finished sees Busy() as false and may call Start
    // itself.
    busy_ = false;
    current_.reset();
    emit Finished(std::move(outcome));
}
