// SPDX-License-Identifier: GPL-3.0-or-later

// The torsion analysis by its stages: mesh, assembly, factorization and solves, for a
// 14-corner section at three mesh sizes and a 1,000-corner polygon, against Eigen's
// factorization of the same matrix alone as the floor; the default run; the memory a solved
// mesh needs per element; and the default run on thin-walled sections, with the true error
// of each value against a mesh four times finer (two more halvings); and the default run on
// thin-walled sections of two materials.

#include "bench/process_status.h"

#include "section/fem/assembly.h"
#include "section/fem/composite_torsion.h"
#include "section/fem/mesh.h"
#include "section/fem/neumann_solver.h"
#include "section/fem/section_constants.h"
#include "section/fem/section_rings.h"
#include "section/fem/torsion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <numbers>
#include <string>
#include <vector>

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

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Assembly, factorization, the three solves and the values: what the program does after
// the mesh. `vs_floor` is its time over the factorization's alone, the median of each
// iteration's ratio: every iteration factorizes the same matrix once more after the program's
// work, so that both meet the same load and the same heap.
void assemblyAndSolve(benchmark::State &state)
{
    const Case c = benchCase(state.range(0));
    const Mesh m = meshSection(c.section, c.size, 10'000'000, {});
    const Assembly floorMatrix = assemble(m, sectionGeometry(m));
    std::vector<double> ratios;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const SectionGeometry g = sectionGeometry(m);
        const Assembly a = assemble(m, g);
        const NeumannSolver solver(a);
        const UnitConstants values = sectionConstants(m, g, a, solver);
        benchmark::DoNotOptimize(values);
        const double spent = secondsSince(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        {
            Eigen::SimplicialLLT<Eigen::SparseMatrix<double>, Eigen::Lower> llt(
                floorMatrix.stiffness);
            benchmark::DoNotOptimize(llt);
        }
        ratios.push_back(spent / secondsSince(start));
        state.ResumeTiming();
    }
    label(state, m.elements.size(), m.nodes.size());
    const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), middle, ratios.end());
    state.counters["vs_floor"] = *middle;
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

// Thin-walled sections, walls 50 to 1000 times longer than thick, where a mesh set by the
// outline alone hardly changes from one size to the next.
struct ThinSection {
    const char *name;
    std::vector<Ring> rings;
};

Ring rectangleAt(double b, double h, double y0 = 0, double z0 = 0)
{
    return {{y0, z0}, {y0 + b, z0}, {y0 + b, z0 + h}, {y0, z0 + h}};
}

Ring polygon(int corners, double radius)
{
    Ring ring;
    for (int i = 0; i < corners; ++i) {
        const double phi = 2 * std::numbers::pi * i / corners;
        ring.push_back({radius * std::cos(phi), radius * std::sin(phi)});
    }
    return ring;
}

const std::vector<ThinSection> &thinSections()
{
    static const std::vector<ThinSection> table = {
        {"channel 100x50x1",
         {{{-0.5, -51},
           {50, -51},
           {50, -50},
           {0.5, -50},
           {0.5, 50},
           {50, 50},
           {50, 51},
           {-0.5, 51}}}},
        {"I 200x100x2",
         {{{-50, -100},
           {50, -100},
           {50, -98},
           {1, -98},
           {1, 98},
           {50, 98},
           {50, 100},
           {-50, 100},
           {-50, 98},
           {-1, 98},
           {-1, -98},
           {-50, -98}}}},
        {"T 100x100x2",
         {{{-1, 0}, {1, 0}, {1, 98}, {50, 98}, {50, 100}, {-50, 100}, {-50, 98}, {-1, 98}}}},
        {"angle 100x2", {{{0, 0}, {100, 0}, {100, 2}, {2, 2}, {2, 100}, {0, 100}}}},
        {"strip 1000x1", {rectangleAt(1000, 1)}},
        {"square tube 100x2", {rectangleAt(100, 100), rectangleAt(96, 96, 2, 2)}},
        {"circular tube 100x2", {polygon(256, 50), polygon(256, 48)}},
    };
    return table;
}

// The default run on one of them: its elements, and each value's true error (measured as
// torsion.h measures the estimates) against two more halvings, with the reported estimate.
void thinWalledDefault(benchmark::State &state)
{
    const ThinSection &s = thinSections()[static_cast<std::size_t>(state.range(0))];
    Result r;
    for (auto _ : state) {
        r = analyse(s.rings);
        benchmark::DoNotOptimize(r);
    }
    Options finer;
    finer.finer = 2;
    finer.maxElements = 20'000'000;
    const Result reference = analyse(s.rings, finer);
    double y0 = INFINITY, y1 = -INFINITY, z0 = INFINITY, z1 = -INFINITY;
    for (const Point &p : s.rings[0]) {
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
    }
    const double halfDiagonal = std::hypot(y1 - y0, z1 - z0) / 2;
    const double warpingFloor =
        1e-3 * reference.polarMoment * reference.polarMoment / reference.area;
    state.counters["elements"] = static_cast<double>(r.elements);
    state.counters["err_I_T"] = std::fabs(r.I_T / reference.I_T - 1);
    state.counters["err_I_w"] =
        std::fabs(r.I_w - reference.I_w) / std::max(std::fabs(reference.I_w), warpingFloor);
    state.counters["err_y_M"] = std::fabs(r.y_M - reference.y_M) / halfDiagonal;
    state.counters["err_z_M"] = std::fabs(r.z_M - reference.z_M) / halfDiagonal;
    state.counters["err_A_s_y"] = std::fabs(r.A_s_y / reference.A_s_y - 1);
    state.counters["err_A_s_z"] = std::fabs(r.A_s_z / reference.A_s_z - 1);
    state.counters["est_I_T"] = r.estimatedError;
    state.counters["est_A_s_z"] = r.A_s_z_error;
    state.SetLabel(s.name);
}

// Thin-walled sections of two materials, each layer 50 to 100 times longer than thick: the
// default run, and the true errors against two more halvings.
struct CompositeSection {
    const char *name;
    std::vector<Ring> rings;
    RingMaterials materials;
};

const std::vector<CompositeSection> &compositeSections()
{
    const Material steel{"steel", 210000, 0.3, std::nullopt};
    const Material alu{"alu", 70000, 0.33, std::nullopt};
    const Material timber{"timber", 11000, 0.45, std::nullopt};
    const Material concrete{"concrete", 33000, 0.2, std::nullopt};
    constexpr std::size_t hole = RingMaterials::kHole, outside = RingMaterials::kOutside;
    static const std::vector<CompositeSection> table = {
        // Steel outside, aluminium inside, a hole in the middle.
        {"steel on alu tube 100x(1+1)",
         {polygon(256, 50), polygon(256, 49), polygon(256, 48)},
         {{steel, alu}, {0, 1, hole}, {outside, 0, 1}}},
        {"steel on alu square tube 100x(1+1)",
         {rectangleAt(100, 100), rectangleAt(98, 98, 1, 1), rectangleAt(96, 96, 2, 2)},
         {{steel, alu}, {0, 1, hole}, {outside, 0, 1}}},
        {"concrete-filled steel square tube 200x2",
         {rectangleAt(200, 200), rectangleAt(196, 196, 2, 2)},
         {{steel, concrete}, {0, 1}, {outside, 0}}},
        {"steel and alu halves of a square tube 100x2",
         {{{0, 0}, {50, 0}, {50, 2}, {2, 2}, {2, 98}, {50, 98}, {50, 100}, {0, 100}},
          {{50, 0}, {100, 0}, {100, 100}, {50, 100}, {50, 98}, {98, 98}, {98, 2}, {50, 2}}},
         {{steel, alu}, {0, 1}, {outside, outside}}},
        {"steel strip 100x1 on timber 100x50",
         {rectangleAt(100, 50), rectangleAt(100, 1, 0, 50)},
         {{timber, steel}, {0, 1}, {outside, outside}}},
    };
    return table;
}

void compositeThinDefault(benchmark::State &state)
{
    const CompositeSection &s = compositeSections()[static_cast<std::size_t>(state.range(0))];
    std::vector<Corner> corners;
    std::vector<std::size_t> starts;
    for (const Ring &ring : s.rings) {
        starts.push_back(corners.size());
        for (const Point &p : ring)
            corners.push_back({p.y, p.z});
    }
    const Rings rings(corners, starts);
    CompositeResult r;
    for (auto _ : state) {
        r = analyseComposite(rings, s.materials);
        benchmark::DoNotOptimize(r);
    }
    Options finer;
    finer.finer = 2;
    finer.maxElements = 20'000'000;
    const CompositeResult reference = analyseComposite(rings, s.materials, finer);
    state.counters["elements"] = static_cast<double>(r.elements);
    state.counters["err_GI_T"] = std::fabs(r.GI_T / reference.GI_T - 1);
    state.counters["err_GA_s_z"] = std::fabs(r.GA_s_z / reference.GA_s_z - 1);
    state.counters["est_GI_T"] = r.GI_T_error;
    state.SetLabel(s.name);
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
        const long before = StatusKilobytes("VmRSS:");
        {
            const Mesh m = meshSection(c.section, size, 10'000'000, {});
            const SectionGeometry g = sectionGeometry(m);
            const Assembly a = assemble(m, g);
            const NeumannSolver solver(a);
            benchmark::DoNotOptimize(sectionConstants(m, g, a, solver));
            elements = m.elements.size();
        }
        bytes = 1024.0 * static_cast<double>(StatusKilobytes("VmHWM:") - before);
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
BENCHMARK(thinWalledDefault)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(compositeThinDefault)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryPerElement)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Freed memory stays with the process. Else glibc hands a freed block back to the system
    // when it lies at the top of the heap or was mapped on its own, and the next iteration
    // faults its pages in anew: whether a row pays for that depends on where its blocks fall
    // (the factorization on its own row: some 830 pages an iteration at the coarsest mesh, a
    // fifth of its time), not on its work.
    // (32 MiB is the largest block glibc lets the heap take rather than a mapping of its own.)
    if (mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max()) != 1 ||
        mallopt(M_MMAP_THRESHOLD, 32 << 20) != 1) {
        std::fprintf(stderr, "torsion_bench: the heap could not be set to keep its memory\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
