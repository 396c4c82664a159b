// SPDX-License-Identifier: GPL-3.0-or-later

// The values window on the real main window, headless: the time from one edited item to the
// window's new values, with every event the change brings handled on the way, for the design's
// hexagon (whose values include the finite-element torsion values) and for round polygons up to
// 65,536 corners (above 20,000 the automatic mesh leaves the torsion values out). The counter
// gui_wait_ms is the longest time the GUI thread was busy without returning to its event loop
// while the values were computed: what a user typing meanwhile would feel.

#include "running_program.h"

#include "bench/benchmark_start.h"

#include "window/values_window.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

Polygon roundPolygon(int corners)
{
    Polygon p;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * pi * i / corners;
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", 6500 + 6000 * std::cos(angle));
        p.y.emplace_back(text);
        std::snprintf(text, sizeof text, "%.4f", 6500 + 6000 * std::sin(angle));
        p.z.emplace_back(text);
    }
    return p;
}

const Polygon kDesign{{"0", "100", "100", "150", "50", "0"}, {"0", "0", "50", "150", "100", "50"}};

// The running window with its values window open.
class ValuesProgram
{
public:
    ValuesProgram(int &argc, char **argv)
        : running_(argc, argv, "values_bench"), values_(ShowValuesWindow(*Form1))
    {
        QCoreApplication::processEvents();
    }
    ValuesWindow &Values() { return *values_; }

private:
    RunningProgram running_;
    ValuesWindow *values_;
};

ValuesProgram *program = nullptr;

// Handles events until the values window has shown its newest values; returns the longest
// stretch between two returns to the event loop, in milliseconds.
double untilUpdated(bool &updated)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    while (!updated) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    }
    return static_cast<double>(longest) / 1e6;
}

void BM_ValuesAfterEdit(benchmark::State &state, const Polygon &polygon)
{
    fillList(*Form1->EditListBox1, polygon.y);
    fillList(*Form1->EditListBox2, polygon.z);
    bool updated = false;
    const QMetaObject::Connection watch = QObject::connect(
        &program->Values(), &ValuesWindow::Updated, [&updated] { updated = true; });
    untilUpdated(updated = false);
    // The item alternates between two texts, so every change is one.
    const int item = static_cast<int>(polygon.y.size() / 3);
    const std::string texts[] = {polygon.y[static_cast<std::size_t>(item)],
                                 polygon.y[static_cast<std::size_t>(item)] + "1"};
    int next = 1;
    double guiWait = 0;
    for (auto _ : state) {
        updated = false;
        Form1->EditListBox1->Items.Put(item, texts[next]);
        next = 1 - next;
        guiWait = std::max(guiWait, untilUpdated(updated));
    }
    QObject::disconnect(watch);
    state.counters["gui_wait_ms"] = guiWait;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(polygon.y.size()));
}

} // namespace

int main(int argc, char **argv)
{
    UseHeadlessPlatformUnlessNamed();
    ValuesProgram running(argc, argv);
    program = &running;

    static const Polygon polygons[] = {roundPolygon(1'000), roundPolygon(20'001),
                                       roundPolygon(65'536)};
    benchmark::RegisterBenchmark("BM_ValuesAfterEdit/design_hexagon", BM_ValuesAfterEdit, kDesign)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (const Polygon &p : polygons) {
        benchmark::RegisterBenchmark(
            ("BM_ValuesAfterEdit/round/" + std::to_string(p.y.size())).c_str(), BM_ValuesAfterEdit,
            p)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    const int exitCode = RunRegisteredBenchmarks(argc, argv);
    program = nullptr;
    return exitCode;
}
