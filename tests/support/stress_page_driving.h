// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A user on the values window's stress page: the page opened by its tab, forces typed into
// their fields, and the wait until the page shows the newest computation, with a deadline.

#include "window/stress_page.h"
#include "window/values_window.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace stress_page
{

constexpr int kWaitMilliseconds = 60'000;

// The values window and its page are both done: no computation due or running, and the page
// has shown at least once since `updated` started counting.
inline bool settled(ValuesWindow *values, QSignalSpy &updated)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWaitMilliseconds) {
        if (!updated.isEmpty() && !values->Computation().Busy() && !values->Stresses()->Busy())
            return true;
        updated.wait(100);
    }
    return false;
}

// Runs `change` and waits until the page shows what follows from it.
inline bool changedAndShown(ValuesWindow *values, const std::function<void()> &change)
{
    QSignalSpy updated(values->Stresses(), &StressPage::Updated);
    change();
    return settled(values, updated);
}

// Clicks the tab "Spannungen" and waits for the page's first outcome.
inline StressPage *openStressPage(ValuesWindow *values)
{
    QTabBar *tabs = values->Pages()->tabBar();
    const bool shown = changedAndShown(
        values, [&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center()); });
    return shown && values->Pages()->currentIndex() == 1 ? values->Stresses() : nullptr;
}

// Clicks into the field of force `i` (N, Vy, Vz, Mx, My, Mz), selects what it holds and types
// `text` over it.
inline bool typeForce(ValuesWindow *values, int i, const QString &text)
{
    QLineEdit *field = values->Stresses()->Force(i);
    return changedAndShown(values, [&] {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
    });
}

} // namespace stress_page
