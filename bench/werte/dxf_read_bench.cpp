// SPDX-License-Identifier: GPL-3.0-or-later

// A drawing of 100,000 vertices read and computed, against the same coordinates read from a
// corner text and computed by the polygon engine. The drawing is one closed LWPOLYLINE (a
// wavy ring, every fourth edge a shallow arc) written by dxflib's writer, the way --dxf writes
// it, and read from its layer SECTION; the corner text has the same coordinates with 17
// significant digits. Both are computed as n-eck-werte computes them without the finite
// elements: the elastic values, the perimeter and the plastic values.

#include "section/check/outline_check.h"
#include "section/dxf_drawing.h"
#include "section/elastic/arc_section.h"
#include "section/plastic/arc_plastic.h"
#include "section/plastic/plastic_values.h"
#include "section/read/corner_text.h"
#include "section/read/outline_chain.h"
#include "section/report/dxf_write.h"
#include "section/section_analysis.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

constexpr std::size_t kVertices = 100'000;

BulgeRing wavyRing()
{
    BulgeRing ring;
    for (std::size_t k = 0; k < kVertices; ++k) {
        const double t = 2 * 3.14159265358979323846 * static_cast<double>(k) / kVertices;
        const double r = 50 + 7 * std::sin(3 * t) + 3 * std::cos(11 * t);
        ring.push_back({1e3 + r * std::cos(t), 1e3 + r * std::sin(t), k % 4 == 0 ? 0.01 : 0});
    }
    return ring;
}

struct Inputs {
    std::string drawing;
    std::string corners;
};

// What the run computes from a drawing's rings.
SectionValues drawingValues(const std::vector<BulgeRing> &rings)
{
    std::vector<bool> holes;
    for (const std::size_t depth : nestingDepths(rings))
        holes.push_back(depth % 2 == 1);
    SectionValues values = arcSectionValues(rings, holes);
    values.perimeter = arcPerimeter(rings);
    values.plastic = arcPlasticValues(rings, holes, values);
    return values;
}

const Inputs &inputs()
{
    static const Inputs made = [] {
        const BulgeRing ring = wavyRing();
        const std::string path =
            (std::filesystem::temp_directory_path() / "dxf_read_bench.dxf").string();
        writeDxfDrawing(path, {ring}, arcSectionValues({ring}), 4);
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::filesystem::remove(path);
        Inputs inputs{text.str(), {}};
        char line[96];
        for (const BulgeVertex &v : ring) {
            const int length = std::snprintf(line, sizeof line, "%.17g %.17g\n", v.y, v.z);
            inputs.corners.append(line, static_cast<std::size_t>(length));
        }
        return inputs;
    }();
    return made;
}

void drawingReadAndComputed(benchmark::State &state)
{
    for (auto _ : state) {
        const DxfDrawing drawing = readDxfDrawing(inputs().drawing, kSectionLayer);
        benchmark::DoNotOptimize(drawingValues(drawing.bulgeRings()));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kVertices));
    state.counters["MB"] = static_cast<double>(inputs().drawing.size()) / 1e6;
}
BENCHMARK(drawingReadAndComputed)->Unit(benchmark::kMillisecond);

// The parts: dxflib's reading alone, the checks (joining, contacts) with it, the values alone.
void drawingEntitiesOnly(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readDxfEntities(inputs().drawing, kSectionLayer));
}
BENCHMARK(drawingEntitiesOnly)->Unit(benchmark::kMillisecond);

void drawingReadOnly(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readDxfDrawing(inputs().drawing, kSectionLayer));
}
BENCHMARK(drawingReadOnly)->Unit(benchmark::kMillisecond);

void arcValuesOnly(benchmark::State &state)
{
    const std::vector<BulgeRing> rings = {wavyRing()};
    for (auto _ : state)
        benchmark::DoNotOptimize(arcSectionValues(rings));
}
BENCHMARK(arcValuesOnly)->Unit(benchmark::kMillisecond);

void arcPlasticOnly(benchmark::State &state)
{
    const std::vector<BulgeRing> rings = {wavyRing()};
    const SectionValues values = arcSectionValues(rings);
    for (auto _ : state)
        benchmark::DoNotOptimize(arcPlasticValues(rings, {false}, values));
}
BENCHMARK(arcPlasticOnly)->Unit(benchmark::kMillisecond);

void cornerTextReadAndComputed(benchmark::State &state)
{
    for (auto _ : state) {
        CornerInput input = readCorners(inputs().corners);
        SectionAnalysis analysis = analyseSection(input);
        const Rings rings = ringsOf(input);
        analysis.values.perimeter = perimeterOf(rings);
        analysis.values.plastic = plasticValues(rings, analysis.holes, analysis.values);
        benchmark::DoNotOptimize(analysis);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kVertices));
    state.counters["MB"] = static_cast<double>(inputs().corners.size()) / 1e6;
}
BENCHMARK(cornerTextReadAndComputed)->Unit(benchmark::kMillisecond);

// Joining LINE ends: n loose lines (their ends gaps or open) on a grid of unit spacing, n
// lines chained round a circle into one ring, and n lines that all meet at both their ends.
DxfEntities linesOf(const std::vector<std::array<double, 4>> &lines)
{
    DxfEntities entities;
    for (const auto &[y1, z1, y2, z2] : lines) {
        entities.sources.push_back({"LINE", "0", "", {y1, z1}});
        entities.pieces.push_back({{{y1, z1, 0}, {y2, z2, 0}}, false, entities.sources.size() - 1});
    }
    return entities;
}

DxfEntities looseLines(std::size_t n)
{
    const auto side = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(n))));
    std::vector<std::array<double, 4>> lines;
    for (std::size_t k = 0; k < n; ++k) {
        const auto y = static_cast<double>(k % side);
        const auto z = static_cast<double>(k / side);
        lines.push_back({y, z, y + 0.5, z});
    }
    return linesOf(lines);
}

DxfEntities chainedLines(std::size_t n)
{
    std::vector<std::array<double, 4>> lines;
    const auto at = [&](std::size_t k) {
        const double t =
            2 * 3.14159265358979323846 * static_cast<double>(k % n) / static_cast<double>(n);
        return std::pair(1e3 * std::cos(t), 1e3 * std::sin(t));
    };
    for (std::size_t k = 0; k < n; ++k) {
        const auto [y1, z1] = at(k);
        const auto [y2, z2] = at(k + 1);
        lines.push_back({y1, z1, y2, z2});
    }
    return linesOf(lines);
}

// n lines from (0, 0) to (1, 0): two points where n ends meet.
DxfEntities meetingLines(std::size_t n)
{
    return linesOf(std::vector<std::array<double, 4>>(n, {0, 0, 1, 0}));
}

// The tolerances readDxfDrawing takes from the drawing's size.
void joined(benchmark::State &state, const DxfEntities &entities, double size)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(chainOutlines(entities, kJoinTolerance * size, kGapReach * size));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void looseLinesJoined(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    joined(state, looseLines(n), std::ceil(std::sqrt(static_cast<double>(n))));
}
BENCHMARK(looseLinesJoined)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void chainedLinesJoined(benchmark::State &state)
{
    joined(state, chainedLines(static_cast<std::size_t>(state.range(0))), 2e3);
}
void meetingLinesJoined(benchmark::State &state)
{
    joined(state, meetingLines(static_cast<std::size_t>(state.range(0))), 1);
}
BENCHMARK(meetingLinesJoined)->Arg(100'000)->Unit(benchmark::kMillisecond);

BENCHMARK(chainedLinesJoined)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
