// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "section/list_values.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

// What one computation of the values window gave: the values or the problem with its picture,
// or, when something went wrong that is no problem of the section (memory, say), the reason.
struct ValuesOutcome {
    ListValues values;
    QImage picture;
    QString failure;
    bool torsionPending = false; // the exact values, the finite elements still at work
};

// Computes the values window's content on a thread of its own, never on the GUI thread.
//
// Start hands over copies of the texts and returns at once. A newer Start cancels the
// computation before it: its stop token asks it to stop, and whatever it still delivers is
// dropped, so Finished only ever reports the newest one. The exact values come first, through
// ExactValuesReady (torsionPending set), as soon as they are known; Finished follows with the
// finite-element values too, unless these were done before the exact values reached the GUI
// thread: then Finished alone tells them, and the window changes once. Lists without a section
// go straight to Finished. Nothing reaches the GUI thread but the Finished signal; an exception
// of the worker is caught at its top and becomes the failure. The destructor asks the running
// computation to stop and waits until it has.
class ValuesComputation : public QObject
{
    Q_OBJECT

public:
    explicit ValuesComputation(QObject *parent = nullptr);
    ~ValuesComputation() override;

    void Start(std::vector<std::string> y, std::vector<std::string> z, char separator,
               QSize pictureSize);
    bool Busy() const { return busy_; }

    // Runs on the worker before the work starts, with that computation's stop token; for
    // tests that hold a computation to look at the window meanwhile.
    std::function<void(std::stop_token)> BeforeWork;
    // The same between the exact values and the finite elements.
    std::function<void(std::stop_token)> BeforeTorsion;

signals:
    void Started();
    void ExactValuesReady(std::shared_ptr<const ValuesOutcome> outcome);
    void Finished(std::shared_ptr<const ValuesOutcome> outcome);

private:
    // The section's picture, drawn on a thread of its own while the caller goes on.
    std::future<QImage> drawBeside(const std::vector<Corner> &corners, const SectionValues &values,
                                   QSize size, std::stop_token stop);
    void post(unsigned long long generation, std::shared_ptr<const ValuesOutcome> outcome);
    void deliver(unsigned long long generation, std::shared_ptr<const ValuesOutcome> outcome);

    QThreadPool pool_;
    QThreadPool picturePool_;
    std::unique_ptr<std::stop_source> current_;
    unsigned long long generation_ = 0;
    // The newest computation whose full values the worker has posted.
    std::atomic<unsigned long long> finishedUpTo_ = 0;
    bool busy_ = false;
};
