// SPDX-License-Identifier: GPL-3.0-or-later

// The plastic values beside the elastic values of the same section, a wavy ring of radius
// 40 to 60 round (1e5, 1e5) with a wavy hole: four halving axes against one pass of sums
// over the edges. `vs_elastic` is the plastic values' time over the elastic values', the
// two taken in turns within each round so that both see the same load.

#include "section/check/ring_nesting.h"
#include "section/elastic/section_values.h"
#include "section/plastic/composite_plastic.h"
#include "section/plastic/plastic_values.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

struct Section {
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    Rings rings() const { return Rings(corners, starts); }
};

void addWavyRing(Section &section, std::size_t count, double radius, double wave)
{
    section.starts.push_back(section.corners.size());
    for (std::size_t k = 0; k < count; ++k) {
        const double t =
            2 * 3.14159265358979323846 * static_cast<double>(k) / static_cast<double>(count);
        const double r = radius + wave * (0.7 * std::sin(3 * t) + 0.3 * std::cos(11 * t));
        section.corners.push_back({1e5 + r * std::cos(t), 1e5 + r * std::sin(t)});
    }
}

// `corners` corners, nine tenths on the outline and one tenth on the hole.
Section wavySection(std::size_t corners)
{
    Section section;
    addWavyRing(section, corners - corners / 10, 50, 10);
    addWavyRing(section, corners / 10, 20, 5);
    return section;
}

double secondsOf(const auto &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void elasticValues(benchmark::State &state)
{
    const Section section = wavySection(static_cast<std::size_t>(state.range(0)));
    const Rings rings = section.rings();
    const std::vector<bool> holes = holesOf(rings);
    for (auto _ : state)
        benchmark::DoNotOptimize(sectionValues(rings, holes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void plasticValuesAlone(benchmark::State &state)
{
    const Section section = wavySection(static_cast<std::size_t>(state.range(0)));
    const Rings rings = section.rings();
    const std::vector<bool> holes = holesOf(rings);
    const SectionValues values = sectionValues(rings, holes);
    for (auto _ : state)
        benchmark::DoNotOptimize(plasticValues(rings, holes, values));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void plasticVsElastic(benchmark::State &state)
{
    const Section section = wavySection(static_cast<std::size_t>(state.range(0)));
    const Rings rings = section.rings();
    const std::vector<bool> holes = holesOf(rings);
    double elastic = 0;
    double plastic = 0;
    for (auto _ : state) {
        SectionValues values;
        elastic += secondsOf([&] { values = sectionValues(rings, holes); });
        plastic += secondsOf([&] { values.plastic = plasticValues(rings, holes, values); });
        benchmark::DoNotOptimize(values);
    }
    state.counters["vs_elastic"] = plastic / elastic;
}

// The same section with its hole filled by a material of a third of the yield stress: the
// weighted search over the same edges.
void compositePlasticValues(benchmark::State &state)
{
    const Section section = wavySection(static_cast<std::size_t>(state.range(0)));
    const Rings rings = section.rings();
    const SectionValues values = sectionValues(rings, holesOf(rings));
    RingMaterials materials;
    materials.materials = {{"steel", 210'000, 0.3, 355}, {"filling", 30'000, 0.2, 355.0 / 3}};
    materials.inside = {0, 1};
    materials.parent = {RingMaterials::kOutside, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            compositePlasticValues(rings, materials, {values.ys, values.zs, values.alpha}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Argument: the corners of the section.
BENCHMARK(elasticValues)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(plasticValuesAlone)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(plasticVsElastic)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(compositePlasticValues)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
