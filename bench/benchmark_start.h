// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The start and end of every benchmark program that makes widgets: the headless platform unless
// the caller names one (xcb under Xvfb, say), before the application is made, and then Google
// Benchmark's own run of the registered benchmarks on what is left of the command line once Qt
// has taken its options.

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdlib>

inline void UseHeadlessPlatformUnlessNamed()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Returns the program's exit code: a failure for an option that neither Qt nor Google
// Benchmark knows.
inline int RunRegisteredBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
