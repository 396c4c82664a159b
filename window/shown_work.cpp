// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/shown_work.h"

#include <QWidget>

#include <utility>

// Gathers a burst of changes into one run of the work through a single-shot timer of zero
// interval, which a further change merely restarts.
ShownWork::ShownWork(QWidget &widget, std::function<void()> work)
    : widget_(widget), work_(std::move(work))
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        // Cleared before the work, so a change the work itself reports is not lost.
        stale_ = false;
        work_();
    });
}

void ShownWork::Changed()
{
    stale_ = true;
    if (widget_.isVisible())
        timer_.start();
}

void ShownWork::Shown()
{
    if (stale_)
        timer_.start();
}
