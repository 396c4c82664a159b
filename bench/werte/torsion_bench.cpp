// SPDX-License-Identifier: GPL-3.0-or-later

// The torsion analysis by its stages: mesh, assembly, factorization and solves, for a
// 14-corner section at three mesh sizes and a 1,000-corner polygon, against Eigen's
// factorization of the same matrix alone as the floor; the default run; the memory a solved
// mesh needs per element.

#include "werte/torsion/assembly.h"
#include "werte/torsion/mesh.h"
#include "werte/torsion/neumann_solver.h"
#include "werte/torsion/section_constants.h"
#include "werte/torsion/section_rings.h"
#include "werte/torsion/torsion.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

namespace
{

using namespace torsion;

// An I-section 300 high, flanges 150 x 12, a web 8 thick that widens to 14 on one side in
// its lower half: 14 corners, eight of them re-entrant.
Ring fourteenCorners()
{
    return {{0, 0},     {150, 0},   {150, 12}, {82, 12}, {82, 150}, {79, 150}, {79, 288},
            {150, 288}, {150, 300}, {0, 300},  {0, 288}, {71, 288}, {71, 12},  {0, 12}};
}

// A wavy ring, radius 40 to 60.
Ring thousandCorners()
{
    Ring ring;
    for (int k = 0; k < 1000; ++k) {
        const double t = 2 * std::numbers::pi * k / 1000;
        const double r = 50 + 7 * std::sin(3 * t) + 3 * std::cos(11 * t);
        ring.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return ring;
}

// The section and mesh size of a benchmark argument: 0, 1, 2 the 14-corner section at a
// mesh size of 8, 4 and 2 (section units), 3 the 1,000-corner polygon at 2.
struct Case {
    PreparedSection section;
    double size;
};
Case benchCase(std::int64_t index)
{
    if (index == 3) {
        PreparedSection s = prepareSection({thousandCorners()});
        return {s, 2 / s.scale};
    }
    PreparedSection s = prepareSection({fourteenCorners()});
    return {s, 8.0 / static_cast<double>(1 << index) / s.scale};
}

void label(benchmark::State &state, std::size_t elements, std::size_t nodes)
{
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.SetLabel(state.range(0) == 3 ? "1000 corners" : "14 corners");
}

void mesh(benchmark::State &state)
{
    const Case c = benchCase(state.range(0));
    Mesh m;
    for (auto _ : state) {
        m = meshSection(c.section, c.size, 10'000'000, {});
        benchmark::DoNotOptimize(m);
    }
    label(state, m.elements.size(), m.nodes.size());
}

void assembly(benchmark::State &state)
{
    const Case c = benchCase(state.range(0));
    const Mesh m = meshSection(c.section, c.size, 10'000'000, {});
    for (auto _ : state) {
        const Assembly a = assemble(m, sectionGeometry(m));
        benchmark::DoNotOptimize(a);
    }
    label(state, m.elements.size(), m.nodes.size());
}

// The floor: Eigen's Cholesky factorization of the pinned stiffness matrix, nothing else.
void factorization(benchmark::State &state)
{
    const Case c = benchCase(state.range(0));
    const Mesh m = meshSection(c.section, c.size, 10'000'000, {});
    const Assembly a = assemble(m, sectionGeometry(m));
    for (auto _ : state) {
        Eigen::SimplicialLLT<Eigen::SparseMatrix<double>, Eigen::Lower> llt(a.stiffness);
        benchmark::DoNotOptimize(llt);
    }
    label(state, m.elements.size(), m.nodes.size());
}

// Assembly, factorization, the three solves and the values: what the program does after
// the mesh. `vs_floor` is its time over the factorization's alone.
void assemblyAndSolve(benchmark::State &state)
{
    const Case c = benchCase(state.range(0));
    const Mesh m = meshSection(c.section, c.size, 10'000'000, {});
    double floor = 0;
    {
        const Assembly a = assemble(m, sectionGeometry(m));
        const int rounds = 5;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            Eigen::SimplicialLLT<Eigen::SparseMatrix<double>, Eigen::Lower> llt(a.stiffness);
            benchmark::DoNotOptimize(llt);
        }
        floor = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                rounds;
    }
    double spent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const SectionGeometry g = sectionGeometry(m);
        const Assembly a = assemble(m, g);
        const NeumannSolver solver(a);
        const UnitConstants values = sectionConstants(m, g, a, solver);
        benchmark::DoNotOptimize(values);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    label(state, m.elements.size(), m.nodes.size());
    state.counters["vs_floor"] = spent / static_cast<double>(state.iterations()) / floor;
}

// The whole analysis with the automatic mesh size, as the program runs it by default.
void defaultRun(benchmark::State &state)
{
    const std::vector<Ring> rings{state.range(0) == 3 ? thousandCorners() : fourteenCorners()};
    Result r;
    for (auto _ : state) {
        r = analyse(rings);
        benchmark::DoNotOptimize(r);
    }
    state.counters["elements"] = static_cast<double>(r.elements);
    state.counters["est_error"] = r.estimatedError;
    state.SetLabel(state.range(0) == 3 ? "1000 corners" : "14 corners");
}

long statusKilobytes(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

// Peak resident memory of one level (mesh, matrix, factor, solutions) over its elements:
// the high-water mark is reset first (clear_refs 5), and the mesh is fine enough that the
// level's own memory dominates.
void memoryPerElement(benchmark::State &state)
{
    const Case c = benchCase(0);
    const double size = c.size / 16;
    std::size_t elements = 0;
    double bytes = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKilobytes("VmRSS:");
        {
            const Mesh m = meshSection(c.section, size, 10'000'000, {});
            const SectionGeometry g = sectionGeometry(m);
            const Assembly a = assemble(m, g);
            const NeumannSolver solver(a);
            benchmark::DoNotOptimize(sectionConstants(m, g, a, solver));
            elements = m.elements.size();
        }
        bytes = 1024.0 * static_cast<double>(statusKilobytes("VmHWM:") - before);
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["bytes_per_element"] = bytes / static_cast<double>(elements);
}

} // namespace

BENCHMARK(mesh)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(assembly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(factorization)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(assemblyAndSolve)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(defaultRun)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryPerElement)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
