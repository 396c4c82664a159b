// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the numeric core: the two conversions alone, and one vertex check plus one
// section-properties call with the captions of their results, as a calculation run makes them on
// lists it has read before, against a reference that reads every coordinate once with
// std::from_chars and makes one shoelace pass in long double.
#include "analysis/number_text.h"
#include "analysis/real_text.h"
#include "analysis/section_properties.h"
#include "analysis/vertex_check.h"
#include "window/captions.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

// A star-shaped polygon of `corners` corners with four-decimal coordinates such as
// "1234.5678", each list ending with its entry line.
struct Polygon {
    TStringList y;
    TStringList z;
};

Polygon generatedPolygon(int corners)
{
    Polygon p;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * pi * i / corners;
        const double radius = 5000 + 1234.5678 * ((i * 7) % 5) / 4;
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", 6000 + radius * std::cos(angle));
        p.y.Add(text);
        std::snprintf(text, sizeof text, "%.4f", 6000 + radius * std::sin(angle));
        p.z.Add(text);
    }
    p.y.Add("");
    p.z.Add("");
    return p;
}

void BM_ParseReal(benchmark::State &state, const char *text)
{
    const std::string item = text;
    for (auto _ : state)
        benchmark::DoNotOptimize(parseReal(item, '.'));
}
BENCHMARK_CAPTURE(BM_ParseReal, coordinate, "1234.5678");
BENCHMARK_CAPTURE(BM_ParseReal, whole, "150");
BENCHMARK_CAPTURE(BM_ParseReal, exponent, "-2.5e-3");
// More digits than a double holds: the general, correctly rounding conversion.
BENCHMARK_CAPTURE(BM_ParseReal, eighteen_digits, "  +66.6666666666666714");

void BM_NumberText(benchmark::State &state)
{
    const double values[] = {11250, 0.375, 200.0 / 3, 2e-6, -2e14};
    for (auto _ : state)
        for (double v : values)
            benchmark::DoNotOptimize(numberText(v, '.'));
    state.SetItemsProcessed(state.iterations() * std::size(values));
}
BENCHMARK(BM_NumberText);

void BM_CheckAndProperties(benchmark::State &state)
{
    const Polygon p = generatedPolygon(static_cast<int>(state.range(0)));
    // Kept across the runs, as the window keeps it while the lists stay as they are.
    CornerColumns corners(p.y, p.z, '.');
    for (auto _ : state) {
        CheckState check;
        KPruefung(corners, check);
        benchmark::DoNotOptimize(checkCaptions(check, '.'));
        benchmark::DoNotOptimize(sectionCaptions(Berechnung(corners, check.Anz), '.'));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckAndProperties)->Arg(6)->Arg(1000)->Arg(65536);

double fromChars(const std::string &text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The least a computation of area and centroid must do: one reading of each coordinate and
// one pass over the edges.
void BM_Reference(benchmark::State &state)
{
    const Polygon p = generatedPolygon(static_cast<int>(state.range(0)));
    const int corners = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const long double y0 = fromChars(p.y.Get(0));
        const long double z0 = fromChars(p.z.Get(0));
        long double sA = 0, sY = 0, sZ = 0;
        long double y1 = y0, z1 = z0;
        for (int i = 1; i <= corners; ++i) {
            const long double y2 = i < corners ? fromChars(p.y.Get(i)) : y0;
            const long double z2 = i < corners ? fromChars(p.z.Get(i)) : z0;
            const long double cross = y1 * z2 - y2 * z1;
            sA += cross;
            sY += cross * (y1 + y2);
            sZ += cross * (z1 + z2);
            y1 = y2;
            z1 = z2;
        }
        benchmark::DoNotOptimize(sA);
        benchmark::DoNotOptimize(sY / (3 * sA));
        benchmark::DoNotOptimize(sZ / (3 * sA));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Reference)->Arg(6)->Arg(1000)->Arg(65536);

} // namespace

BENCHMARK_MAIN();
