// SPDX-License-Identifier: GPL-3.0-or-later

// The values window on the real main window, headless: the time from one edited item to the
// window's new values, with every event the change brings handled on the way, for the design's
// hexagon (whose values include the finite-element torsion values) and for round polygons up to
// 65,536 corners (above 20,000 the automatic mesh leaves the torsion values out). The counter
// gui_wait_ms is the longest time the GUI thread was busy without returning to its event loop
// while the values were computed: what a user typing meanwhile would feel.
//
// The floor, BM_ValuesInProcess, computes the same values from the same texts in-process,
// without the window. The headline, BM_WindowOverInProcess, takes both in turns, one edit and
// one in-process computation a round, so that a change of the machine's load meets both alike,
// and prints the median of each (window_ms, in_process_ms) and their ratio (vs_in_process).

#include "running_program.h"

#include "bench/benchmark_start.h"

#include "window/values_window.h"

#include "classlib/national.h"
#include "section/list_values.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfenv>
#include <chrono>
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

// Handles events until the values window has shown its newest values and painted them; returns
// the longest stretch between two returns to the event loop, in milliseconds.
double untilUpdated(bool &updated)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    auto handle = [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    };
    while (!updated)
        handle();
    // The paint the new values ask for, which would else fall into the next edit's time.
    handle();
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

// The floor: the same values from the same texts, computed in-process without the window.
void BM_ValuesInProcess(benchmark::State &state, const Polygon &polygon)
{
    const char separator = DecimalSeparator();
    for (auto _ : state)
        benchmark::DoNotOptimize(listValues(polygon.y, polygon.z, separator));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(polygon.y.size()));
}

double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// One round: an edit and the window's new values, then the same values of the same texts
// in-process; both edited texts take turns, as in BM_ValuesAfterEdit. The ratio is the median
// of the rounds' ratios, each round's two times taken under the same load.
void BM_WindowOverInProcess(benchmark::State &state, const Polygon &polygon)
{
    fillList(*Form1->EditListBox1, polygon.y);
    fillList(*Form1->EditListBox2, polygon.z);
    bool updated = false;
    const QMetaObject::Connection watch = QObject::connect(
        &program->Values(), &ValuesWindow::Updated, [&updated] { updated = true; });
    untilUpdated(updated = false);
    const char separator = DecimalSeparator();
    const std::size_t item = polygon.y.size() / 3;
    const std::string texts[] = {polygon.y[item], polygon.y[item] + "1"};
    std::vector<std::string> y = polygon.y;
    int next = 1;
    std::vector<double> window, inProcess, ratio;
    double guiWait = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        updated = false;
        Form1->EditListBox1->Items.Put(static_cast<int>(item), texts[next]);
        guiWait = std::max(guiWait, untilUpdated(updated));
        window.push_back(millisecondsSince(start));

        y[item] = texts[next];
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(listValues(y, polygon.z, separator));
        inProcess.push_back(millisecondsSince(start));
        ratio.push_back(window.back() / inProcess.back());
        next = 1 - next;
    }
    QObject::disconnect(watch);
    state.counters["window_ms"] = median(window);
    state.counters["in_process_ms"] = median(inProcess);
    state.counters["vs_in_process"] = median(ratio);
    state.counters["gui_wait_ms"] = guiWait;
}

} // namespace

int main(int argc, char **argv)
{
    UseHeadlessPlatformUnlessNamed();
    ValuesProgram running(argc, argv);
    program = &running;

    static const Polygon polygons[] = {roundPolygon(1'000), roundPolygon(20'001),
                                       roundPolygon(65'536)};
    auto add = [](const std::string &name, auto run, const Polygon &polygon) {
        benchmark::RegisterBenchmark(name.c_str(), run, polygon)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    add("BM_ValuesAfterEdit/design_hexagon", BM_ValuesAfterEdit, kDesign);
    add("BM_ValuesInProcess/design_hexagon", BM_ValuesInProcess, kDesign);
    add("BM_WindowOverInProcess/design_hexagon", BM_WindowOverInProcess, kDesign);
    for (const Polygon &p : polygons) {
        const std::string corners = std::to_string(p.y.size());
        add("BM_ValuesAfterEdit/round/" + corners, BM_ValuesAfterEdit, p);
        add("BM_ValuesInProcess/round/" + corners, BM_ValuesInProcess, p);
        add("BM_WindowOverInProcess/round/" + corners, BM_WindowOverInProcess, p);
    }
    const int exitCode = RunRegisteredBenchmarks(argc, argv);
    program = nullptr;
    return exitCode;
}
