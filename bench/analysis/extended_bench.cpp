// SPDX-License-Identifier: GPL-3.0-or-later

// SoftExtended against the x87 long double: the arithmetic of a calculation run's section
// properties on 65,536 corners (the shoelace sums, each stored as a double after every step),
// and single operations on a chain of dependent values. Both types run the same template, so
// the difference is the type alone. Needs a machine whose long double is the x87 format.
#include "analysis/soft_extended.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

struct Corner {
    double y;
    double z;
};

// The star of the core's benchmark, as the doubles that the lists' texts read as.
std::vector<Corner> starCorners(int count)
{
    std::vector<Corner> corners;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * pi * i / count;
        const double radius = 5000 + 1234.5678 * ((i * 7) % 5) / 4;
        corners.push_back({std::round((6000 + radius * std::cos(angle)) * 1e4) / 1e4,
                           std::round((6000 + radius * std::sin(angle)) * 1e4) / 1e4});
    }
    return corners;
}

// The expressions of the section properties, in T.
template <typename T> struct Sums {
    double sA = 0;
    double sY = 0;
    double sZ = 0;

    void addEdge(double y1, double z1, double y2, double z2)
    {
        const T Y1 = y1, Z1 = z1, Y2 = y2, Z2 = z2;
        const T cross = Y1 * Z2 - Y2 * Z1;
        sA = static_cast<double>(T(sA) + cross);
        sY = static_cast<double>(T(sY) + cross * (Y1 + Y2) / 6);
        sZ = static_cast<double>(T(sZ) + cross * (Z1 + Z2) / 6);
    }
};

template <typename T> void BM_SectionSums(benchmark::State &state)
{
    const std::vector<Corner> corners = starCorners(static_cast<int>(state.range(0)));
    const std::size_t n = corners.size();
    for (auto _ : state) {
        Sums<T> sums;
        for (std::size_t i = 0; i < n; ++i) {
            const Corner &a = corners[i];
            const Corner &b = corners[i + 1 < n ? i + 1 : 0];
            sums.addEdge(a.y, a.z, b.y, b.z);
        }
        const double A = static_cast<double>(T(sums.sA) / 2);
        benchmark::DoNotOptimize(A);
        benchmark::DoNotOptimize(static_cast<double>(T(sums.sY) / T(A)));
        benchmark::DoNotOptimize(static_cast<double>(T(sums.sZ) / T(A)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_SectionSums, long double)->Arg(65536);
BENCHMARK_TEMPLATE(BM_SectionSums, SoftExtended)->Arg(65536);

// One operation per step, each on the result of the one before (latency, not throughput).
template <typename T, typename Op> void chain(benchmark::State &state, Op op)
{
    const T step = 1.0000001;
    T value = 1.5;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            value = op(value, step);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

template <typename T> void BM_Add(benchmark::State &state)
{
    chain<T>(state, [](T v, T s) { return v + s - s * s; });
}
template <typename T> void BM_Multiply(benchmark::State &state)
{
    chain<T>(state, [](T v, T s) { return v * s; });
}
template <typename T> void BM_Divide(benchmark::State &state)
{
    chain<T>(state, [](T v, T s) { return v / s; });
}
template <typename T> void BM_ToDoubleAndBack(benchmark::State &state)
{
    chain<T>(state, [](T v, T s) { return T(static_cast<double>(v * s)); });
}
BENCHMARK_TEMPLATE(BM_Add, long double);
BENCHMARK_TEMPLATE(BM_Add, SoftExtended);
BENCHMARK_TEMPLATE(BM_Multiply, long double);
BENCHMARK_TEMPLATE(BM_Multiply, SoftExtended);
BENCHMARK_TEMPLATE(BM_Divide, long double);
BENCHMARK_TEMPLATE(BM_Divide, SoftExtended);
BENCHMARK_TEMPLATE(BM_ToDoubleAndBack, long double);
BENCHMARK_TEMPLATE(BM_ToDoubleAndBack, SoftExtended);

} // namespace

BENCHMARK_MAIN();
