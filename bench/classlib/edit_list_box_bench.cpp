// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/benchmark_start.h"

#include "classlib/edit_list_box.h"
#include "classlib/item_list_view.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

// The largest lists the program takes: 65,536 corners. The core reads every item text once per
// check, so reading must cost no conversion; and the shown list must paint without laying out
// every row one by one.

namespace
{

constexpr int Corners = 65536;

std::vector<std::string> cornerTexts()
{
    std::vector<std::string> texts;
    texts.reserve(Corners);
    for (int i = 0; i < Corners; ++i)
        texts.push_back(std::to_string(i % 400) + "." + std::to_string(i % 7));
    return texts;
}

std::string designText(const std::vector<std::string> &texts)
{
    std::string text;
    for (const auto &line : texts)
        text += line + "\r\n";
    return text;
}

std::size_t readAll(const TStrings &items)
{
    std::size_t characters = 0;
    for (int i = 0; i < items.Count(); ++i)
        characters += items.Get(i).size();
    return characters;
}

// Filled one Add at a time, as a program would, then every text read back once.
void BM_FillAndReadBack(benchmark::State &state)
{
    const std::vector<std::string> texts = cornerTexts();
    for (auto _ : state) {
        TEditListBox box;
        for (const auto &text : texts)
            box.Items.Add(text);
        benchmark::DoNotOptimize(readAll(box.Items));
    }
    state.SetItemsProcessed(state.iterations() * Corners);
}
BENCHMARK(BM_FillAndReadBack)->Unit(benchmark::kMillisecond);

// Filled from a design text, as the form loader does.
void BM_FillFromDesignAndReadBack(benchmark::State &state)
{
    const std::string text = designText(cornerTexts());
    for (auto _ : state) {
        TEditListBox box;
        box.SetProperty("Items", text);
        benchmark::DoNotOptimize(readAll(box.Items));
    }
    state.SetItemsProcessed(state.iterations() * Corners);
}
BENCHMARK(BM_FillFromDesignAndReadBack)->Unit(benchmark::kMillisecond);

// Reading alone, as each check of the core does.
void BM_ReadBack(benchmark::State &state)
{
    TEditListBox box;
    for (const auto &text : cornerTexts())
        box.Items.Add(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(box.Items));
    state.SetItemsProcessed(state.iterations() * Corners);
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMicrosecond);

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// From show() until the list's first paint has run, with the program's list size (121 by 402).
// Argument 1: the list as built (uniform row heights); 0: every row measured, for comparison.
void BM_FirstPaint(benchmark::State &state)
{
    const std::string text = designText(cornerTexts());
    const bool uniform = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<QWidget>();
        auto *box = new TEditListBox(form.get());
        box->setGeometry(12, 10, 121, 402);
        form->resize(260, 430);
        box->SetProperty("Items", text);
        box->List()->setUniformItemSizes(uniform);
        PaintCounter counter;
        box->List()->viewport()->installEventFilter(&counter);
        state.ResumeTiming();

        form->show();
        while (counter.paints == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

        state.PauseTiming();
        box->List()->viewport()->removeEventFilter(&counter);
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    UseHeadlessPlatformUnlessNamed();
    QApplication app(argc, argv);
    return RunRegisteredBenchmarks(argc, argv);
}
