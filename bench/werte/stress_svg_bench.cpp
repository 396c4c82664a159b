// SPDX-License-Identifier: GPL-3.0-or-later

// The stress picture of a field on a square grid of n x n squares, two triangles each, with
// curved iso-lines (a saddle) and an arrow at every node: the iso-bands, their merging and the
// SVG text. Reports the picture's size in bytes as "bytes".

#include "section/report/stress_svg.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace
{

void stressSvgOfGrid(benchmark::State &state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Corner> nodes;
    std::vector<double> values;
    for (std::size_t j = 0; j <= n; ++j) {
        for (std::size_t i = 0; i <= n; ++i) {
            const double y = 20.0 * static_cast<double>(i) / static_cast<double>(n);
            const double z = 14.0 * static_cast<double>(j) / static_cast<double>(n);
            nodes.push_back({y, z});
            values.push_back((y - 9) * (y - 9) - 2 * (z - 6) * (z - 5));
        }
    }
    std::vector<std::array<std::size_t, 3>> triangles;
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            triangles.push_back({a, b, d});
            triangles.push_back({a, d, c});
        }
    }
    const std::vector<Corner> outline{{0, 0}, {20, 0}, {20, 14}, {0, 14}};
    const std::vector<std::size_t> starts{0};
    StressPicture picture;
    picture.field = {nodes, triangles, values};
    picture.unit = "MPa";
    for (const Corner &node : nodes)
        picture.arrows.push_back({node, {node.z - 7, 10 - node.y}});
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = stressSvg(Rings(outline, starts), picture);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
// 2 * 224^2 = 100,352 triangles.
BENCHMARK(stressSvgOfGrid)->Arg(32)->Arg(224)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
