// SPDX-License-Identifier: GPL-3.0-or-later

// The stresses under internal forces and their three pictures, once the finite elements have
// solved the fields, against the section values alone: for the 14-corner section of
// torsion_bench, and for a 20,000-corner polygon against its finite elements. Each run of
// the stresses reports "vs_values", its time over that of the same section's values alone
// (the best of a few runs before the loop): for stressesFromFields the stresses' own time,
// the fields being solved, for valuesAndStresses the whole run.

#include "werte/plastic_values.h"
#include "werte/ring_nesting.h"
#include "werte/section_values.h"
#include "werte/stress/stress.h"
#include "werte/stress/stress_pictures.h"
#include "werte/torsion/section_fields.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace
{

// The I-section of torsion_bench: 300 high, flanges 150 x 12, a web 8 thick that widens to
// 14 on one side in its lower half; 14 corners, eight of them re-entrant.
std::vector<Corner> fourteenCorners()
{
    return {{0, 0},     {150, 0},   {150, 12}, {82, 12}, {82, 150}, {79, 150}, {79, 288},
            {150, 288}, {150, 300}, {0, 300},  {0, 288}, {71, 288}, {71, 12},  {0, 12}};
}

// A wavy ring of n corners, radius 40 to 60.
std::vector<Corner> wavyRing(int n)
{
    std::vector<Corner> ring;
    for (int k = 0; k < n; ++k) {
        const double t = 2 * std::numbers::pi * k / n;
        const double r = 50 + 7 * std::sin(3 * t) + 3 * std::cos(11 * t);
        ring.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return ring;
}

std::vector<Corner> corners(std::int64_t which)
{
    return which == 0 ? fourteenCorners() : wavyRing(20'000);
}

const stress::Forces kForces{.N = -2e5, .Vy = 3e4, .Vz = 1e5, .Mx = 2e7, .My = 8e7, .Mz = 1e7};

// What the program computes for a section without forces: the exact values, the plastic
// ones and the finite elements, here with their fields kept.
struct Values {
    SectionValues values;
    torsion::SectionFields fields;
};

Values sectionValuesOf(const std::vector<Corner> &c)
{
    const Rings rings = oneRing(c);
    Values v;
    v.values = sectionValues(rings, holesOf(rings));
    v.values.plastic = plasticValues(rings, holesOf(rings), v.values);
    torsion::Ring ring;
    for (const Corner &corner : c)
        ring.push_back({corner.y, corner.z});
    torsion::analyse({ring}, {}, v.fields);
    return v;
}

std::size_t stressesOf(const std::vector<Corner> &c, const Values &v, bool pictures)
{
    const Rings rings = oneRing(c);
    const stress::StressResult s = stress::sectionStresses(v.values, rings, &v.fields, kForces);
    std::size_t bytes = 0;
    if (pictures) {
        for (const StressKind kind : {StressKind::Sigma, StressKind::Tau, StressKind::Mises})
            bytes += stressPictureSvg(s, rings, kind).size();
    }
    return bytes + s.field.nodes.size();
}

double secondsOf(const auto &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best time of the section values alone, of five runs for the small section and of two
// for the large one; with `kept` the values of the last run go there.
double valuesSeconds(const std::vector<Corner> &c, Values *kept = nullptr)
{
    double best = INFINITY;
    for (int k = 0; k < (c.size() > 1000 ? 2 : 5); ++k) {
        best = std::min(best, secondsOf([&] {
                            Values v = sectionValuesOf(c);
                            if (kept != nullptr)
                                *kept = std::move(v);
                        }));
    }
    return best;
}

void label(benchmark::State &state)
{
    state.SetLabel(state.range(0) == 0 ? "14 corners" : "20000 corners");
}

// The section values alone, the finite elements with them.
void valuesAlone(benchmark::State &state)
{
    const std::vector<Corner> c = corners(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(sectionValuesOf(c));
    label(state);
}

// The stresses (and with range(1) the three pictures) from fields already solved.
void stressesFromFields(benchmark::State &state)
{
    const std::vector<Corner> c = corners(state.range(0));
    Values v;
    const double alone = valuesSeconds(c, &v);
    double spent = 0;
    for (auto _ : state)
        spent +=
            secondsOf([&] { benchmark::DoNotOptimize(stressesOf(c, v, state.range(1) != 0)); });
    state.counters["elements"] = static_cast<double>(v.fields.elements.size());
    state.counters["vs_values"] = spent / static_cast<double>(state.iterations()) / alone;
    label(state);
    state.SetLabel(state.range(0) == 0
                       ? (state.range(1) ? "14 corners, with pictures" : "14 corners")
                       : (state.range(1) ? "20000 corners, with pictures" : "20000 corners"));
}

// The section values and then the stresses and pictures, as --forces and --stress-svg all.
void valuesAndStresses(benchmark::State &state)
{
    const std::vector<Corner> c = corners(state.range(0));
    const double alone = valuesSeconds(c);
    double spent = 0;
    for (auto _ : state) {
        spent += secondsOf([&] {
            const Values v = sectionValuesOf(c);
            benchmark::DoNotOptimize(stressesOf(c, v, true));
        });
    }
    state.counters["vs_values"] = spent / static_cast<double>(state.iterations()) / alone;
    label(state);
}

} // namespace

BENCHMARK(valuesAlone)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(valuesAlone)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(stressesFromFields)->Args({0, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(stressesFromFields)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(valuesAndStresses)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(valuesAndStresses)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
