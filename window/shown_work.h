// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimer>

#include <functional>

class QWidget;

// Work that follows changes, done only while its widget is shown. Changes come in bursts (an
// edit stores its item and appends an entry line; the values arrive and a force is typed):
// the work runs once, on the next turn of the event loop, for all of them, and a change made
// while the widget is hidden waits until it is shown.
class ShownWork
{
public:
    ShownWork(QWidget &widget, std::function<void()> work);

    // Something the work follows has changed.
    void Changed();
    // To be called from the widget's showEvent.
    void Shown();
    // A run is due on the event loop's next turn.
    bool Pending() const { return timer_.isActive(); }

private:
    QWidget &widget_;
    std::function<void()> work_;
    QTimer timer_;
    bool stale_ = true;
};
