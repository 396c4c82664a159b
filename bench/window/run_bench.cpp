// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the calculation run and of the refresh on the real main window, made as the program
// makes it (the information message answered), on the headless platform, side by side with a
// reference that does the least such a run must do: parse every coordinate once with
// std::from_chars, one shoelace pass in long double, and the 65,536 edges drawn into a 401 by 401
// QImage with a plain Bresenham loop into the image's bits; each printed at the end as a multiple
// of its reference.
//
//   run_bench [benchmark options]   the benchmarks
//   run_bench --memory <runs>       no benchmark: fills both lists with 65,536 corners, makes
//                                   <runs> calculation runs, each with its repaint, and prints the
//                                   resident set after the first and after the last run (the peak
//                                   is what /usr/bin/time -v reports; see memory.sh)

#include "running_program.h"

#include "bench/benchmark_start.h"
#include "bench/floor_ratio.h"
#include "bench/process_status.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Two polygons with four-decimal coordinates such as "1234.5678", one list per axis, both about
// 12,500 units across: the star's radius jumps between five values from corner to corner, so that
// its edges run some 40 pixels; the round one's edges are shorter than a pixel at 65,536 corners,
// so that the cost of reading and placing each corner shows rather than that of the pixels.
enum class Shape { Star, Round };

Polygon generatedPolygon(Shape shape, int corners)
{
    Polygon p;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * pi * i / corners;
        const double radius =
            shape == Shape::Star ? 5000 + 1234.5678 * ((i * 7) % 5) / 4 : 6000 + 0.5678 * (i % 3);
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", 6500 + radius * std::cos(angle));
        p.y.emplace_back(text);
        std::snprintf(text, sizeof text, "%.4f", 6500 + radius * std::sin(angle));
        p.z.emplace_back(text);
    }
    return p;
}

void showPolygon(const Polygon &p)
{
    fillList(*Form1->EditListBox1, p.y);
    fillList(*Form1->EditListBox2, p.z);
    QCoreApplication::processEvents();
}

void runAndPaint()
{
    Form1->Button1OnClick(nullptr);
    QCoreApplication::processEvents();
}

// The calculation run as "Berechnen" starts it, on lists that the last run has read already.
void BM_CalculationRun(benchmark::State &state, Shape shape)
{
    showPolygon(generatedPolygon(shape, static_cast<int>(state.range(0))));
    for (auto _ : state)
        Form1->Button1OnClick(nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same with the events that the run leaves behind (the repaint of what it drew and of the
// labels) handled inside the measurement.
void BM_CalculationRunWithRepaint(benchmark::State &state, Shape shape)
{
    showPolygon(generatedPolygon(shape, static_cast<int>(state.range(0))));
    for (auto _ : state)
        runAndPaint();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The first run after every item has changed: the lists' texts are replaced (not measured)
// before each run, so that the run has to parse every text once.
void BM_CalculationRunOnNewTexts(benchmark::State &state, Shape shape)
{
    const Polygon p = generatedPolygon(shape, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        showPolygon(p);
        state.ResumeTiming();
        Form1->Button1OnClick(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One item edited, as the edit line stores it, then the refresh that follows when the list takes
// the focus back; both are measured. The item alternates between two values, so every refresh
// meets one new text.
void BM_RefreshAfterEdit(benchmark::State &state, Shape shape)
{
    const Polygon p = generatedPolygon(shape, static_cast<int>(state.range(0)));
    showPolygon(p);
    const int item = static_cast<int>(p.y.size() / 3);
    const std::string texts[] = {p.y[static_cast<std::size_t>(item)], "7000.1234"};
    int next = 1;
    for (auto _ : state) {
        Form1->EditListBox1->Items.Put(item, texts[next]);
        next = 1 - next;
        Form1->EditListBox1OnEnter();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

double fromChars(const std::string &text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A line, both ends drawn, clipped pixel by pixel unless both ends lie inside. The picture's
// bits, stride and size are parameters held in registers: stored in a struct, every pixel
// written could be one of them, to be read anew.
void bresenham(uchar *bits, qsizetype stride, int width, int height, int x0, int y0, int x1, int y1,
               QRgb colour)
{
    const auto inside = [width, height](int x, int y) {
        return x >= 0 && x < width && y >= 0 && y < height;
    };
    const bool clip = !inside(x0, y0) || !inside(x1, y1);
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        if (!clip || inside(x0, y0))
            reinterpret_cast<QRgb *>(bits + (height - 1 - y0) * stride)[x0] = colour;
        if (x0 == x1 && y0 == y1)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// Every coordinate parsed once, one shoelace pass, every corner placed once and every edge drawn
// once. The sums of the first moments are divided by 6 once, at the end, as the least work
// does: a long double division per edge would cost more than the rest of the pass.
void BM_Reference(benchmark::State &state, Shape shape)
{
    const Polygon p = generatedPolygon(shape, static_cast<int>(state.range(0)));
    const std::size_t n = p.y.size();
    QImage image(401, 401, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<double> y(n), z(n);
    std::vector<int> column(n), row(n);
    for (auto _ : state) {
        double largest = 0;
        for (std::size_t i = 0; i < n; ++i) {
            y[i] = fromChars(p.y[i]);
            z[i] = fromChars(p.z[i]);
            largest = std::max(largest, std::max(y[i], z[i]));
        }
        long double sA = 0, sY = 0, sZ = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = i + 1 == n ? 0 : i + 1;
            const long double y1 = y[i], z1 = z[i], y2 = y[j], z2 = z[j];
            const long double cross = y1 * z2 - y2 * z1;
            sA += cross;
            sY += cross * (y1 + y2);
            sZ += cross * (z1 + z2);
        }
        const long double A = sA / 2;
        benchmark::DoNotOptimize(A);
        benchmark::DoNotOptimize(sY / 6 / A);
        benchmark::DoNotOptimize(sZ / 6 / A);

        const double MS = largest / 400;
        for (std::size_t i = 0; i < n; ++i) {
            column[i] = static_cast<int>(std::lrint(y[i] / MS));
            row[i] = static_cast<int>(std::lrint(z[i] / MS));
        }
        uchar *const bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = i + 1 == n ? 0 : i + 1;
            bresenham(bits, stride, 401, 401, column[i], row[i], column[j], row[j], 0xFF0000FFu);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Each measurement next to its reference, in the order of the output.
void registerBenchmarks()
{
    using Benchmark = void (*)(benchmark::State &, Shape);
    const struct {
        const char *name;
        Benchmark run;
        int corners;
    } rows[] = {
        {"BM_Reference", BM_Reference, 1000},
        {"BM_CalculationRun", BM_CalculationRun, 1000},
        {"BM_Reference", BM_Reference, 65536},
        {"BM_CalculationRun", BM_CalculationRun, 65536},
        {"BM_CalculationRunWithRepaint", BM_CalculationRunWithRepaint, 65536},
        {"BM_CalculationRunOnNewTexts", BM_CalculationRunOnNewTexts, 65536},
        {"BM_RefreshAfterEdit", BM_RefreshAfterEdit, 65536},
    };
    for (const auto shape : {Shape::Star, Shape::Round}) {
        const std::string shapeName = shape == Shape::Star ? "star" : "round";
        for (const auto &row : rows)
            benchmark::RegisterBenchmark((std::string(row.name) + "/" + shapeName).c_str(), row.run,
                                         shape)
                ->Arg(row.corners)
                ->Unit(benchmark::kMillisecond);
    }
}

// The kilobytes of a line of /proc/self/status such as "VmRSS:".
int measureMemory(int runs)
{
    showPolygon(generatedPolygon(Shape::Star, 65536));
    runAndPaint();
    const long afterFirst = StatusKilobytes("VmRSS:");
    for (int i = 1; i < runs; ++i)
        runAndPaint();
    const long afterLast = StatusKilobytes("VmRSS:");
    std::printf("lists: %d and %d items\n", Form1->EditListBox1->Items.Count(),
                Form1->EditListBox2->Items.Count());
    std::printf("resident after run 1: %ld kB\n", afterFirst);
    std::printf("resident after run %d: %ld kB\n", runs, afterLast);
    std::printf("peak resident: %ld kB\n", StatusKilobytes("VmHWM:"));
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char **argv)
{
    UseHeadlessPlatformUnlessNamed();
    int memoryRuns = 0;
    if (argc == 3 && std::strcmp(argv[1], "--memory") == 0) {
        memoryRuns = std::atoi(argv[2]);
        if (memoryRuns < 1) {
            std::fprintf(stderr, "usage: run_bench --memory <runs of at least 1>\n");
            return EXIT_FAILURE;
        }
        argc = 1;
    }
    RunningProgram program(argc, argv, "run_bench");
    if (memoryRuns > 0)
        return measureMemory(memoryRuns);

    registerBenchmarks();
    // Each run against the reference on the same polygon.
    FloorRatioReporter reporter([](const std::string &name) -> std::string {
        const auto slash = name.find('/');
        if (slash == std::string::npos || name.compare(0, slash, "BM_Reference") == 0)
            return "";
        return "BM_Reference" + name.substr(slash);
    });
    return RunRegisteredBenchmarks(argc, argv, &reporter);
}
