// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The end of every benchmark program: Google Benchmark's own run of the registered benchmarks.

#include <benchmark/benchmark.h>

#include <cstdlib>

// Returns the program's exit code: a failure for an option that neither Qt nor Google
// Benchmark knows. `reporter` is Google Benchmark's own console report when not given.
inline int RunRegisteredBenchmarks(int &argc, char **argv,
                                   benchmark::BenchmarkReporter *reporter = nullptr)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
