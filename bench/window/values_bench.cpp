// SPDX-License-Identifier: GPL-3.0-or-later

// The values window on the real main window, headless: the time from one edited item to the
// window's new values, with every event the change brings handled on the way, for the design's
// hexagon (whose values include the finite-element torsion values) and for round polygons up to
// 65,536 corners (above 20,000 the automatic mesh leaves the torsion values out). The counter
// gui_wait_ms is the longest time the GUI thread was busy without returning to its event loop
// while the values were computed: what a user typing meanwhile would feel.

#include "window/form1_design.h"
#include "window/unit1.h"
#include "window/values_window.h"

#include "classlib/application.h"
#include "classlib/edit_list_box.h"
#include "classlib/form_loader.h"
#include "classlib/national.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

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

struct Polygon {
    std::vector<std::string> y;
    std::vector<std::string> z;
};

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

void fillList(TEditListBox &box, const std::vector<std::string> &texts)
{
    std::string text;
    for (const std::string &line : texts)
        text += line + "\n";
    box.Items.SetText(text);
    box.Items.Add(std::string());
}

class RunningProgram
{
public:
    RunningProgram(int &argc, char **argv)
    {
        std::fesetround(FE_TONEAREST);
        DecimalSeparator();
        AddFormDesign(Form1Design());
        Unit1Initialization();
        application_ = std::make_unique<TApplication>(argc, argv);
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box->isVisible() && !box->buttons().isEmpty())
                box->buttons().front()->click();
        });
        answerer.start(1);
        application_->CreateForm(Form1);
        answerer.stop();
        if (!Form1) {
            std::fprintf(stderr, "values_bench: the main window was not created\n");
            std::exit(EXIT_FAILURE);
        }
        Form1->show();
        if (!QTest::qWaitForWindowExposed(Form1)) {
            std::fprintf(stderr, "values_bench: the main window was not shown\n");
            std::exit(EXIT_FAILURE);
        }
        values_ = ShowValuesWindow(*Form1);
        QCoreApplication::processEvents();
    }
    ~RunningProgram()
    {
        application_.reset();
        Form1 = nullptr;
    }
    ValuesWindow &Values() { return *values_; }

private:
    std::unique_ptr<TApplication> application_;
    ValuesWindow *values_ = nullptr;
};

RunningProgram *program = nullptr;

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int qtArgc = 1;
    char name[] = "values_bench";
    char *qtArgv[] = {name, nullptr};
    RunningProgram running(qtArgc, qtArgv);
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program = nullptr;
    return 0;
}
