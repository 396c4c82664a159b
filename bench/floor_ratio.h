// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The console's output, and after it each benchmark's time as a multiple of its floor's: the
// least work that gives the same result, run in the same process. The medians of the
// repetitions are compared (with --benchmark_repetitions and
// --benchmark_enable_random_interleaving, rounds of both interleave), CPU and wall time alike.
class FloorRatioReporter : public benchmark::ConsoleReporter
{
public:
    // The name of a benchmark's floor, or "" for a floor and for one without.
    using FloorOf = std::function<std::string(const std::string &name)>;

    explicit FloorRatioReporter(FloorOf floorOf)
        : benchmark::ConsoleReporter(OO_None), floorOf_(std::move(floorOf))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred)
                continue;
            const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
            Times &times = times_[run.run_name.str()];
            // A time the benchmark measures itself (a child process) has no CPU time here.
            times.manual = run.run_name.time_type == "manual_time";
            // With --benchmark_report_aggregates_only only the aggregates arrive.
            std::vector<double> &cpu = median ? times.medianCpu : times.cpu;
            std::vector<double> &real = median ? times.medianReal : times.real;
            cpu.push_back(run.GetAdjustedCPUTime() / perSecond);
            real.push_back(run.GetAdjustedRealTime() / perSecond);
        }
    }

    void Finalize() override
    {
        benchmark::ConsoleReporter::Finalize();
        bool first = true;
        for (const auto &[name, times] : times_) {
            const std::string floor = floorOf_(name);
            const auto found = times_.find(floor);
            if (floor.empty() || found == times_.end())
                continue;
            if (first) {
                GetOutputStream()
                    << "\nRatio to the floor (medians)                  CPU    wall  floor\n";
                first = false;
            }
            char cpu[16] = "    -";
            if (!times.manual)
                std::snprintf(cpu, sizeof cpu, "%5.2fx",
                              times.cpuMedian() / found->second.cpuMedian());
            char line[256];
            std::snprintf(line, sizeof line, "%-44s %6s %5.2fx  %s\n", name.c_str(), cpu,
                          times.realMedian() / found->second.realMedian(), floor.c_str());
            GetOutputStream() << line;
        }
    }

private:
    struct Times {
        std::vector<double> cpu, real;             // per repetition
        std::vector<double> medianCpu, medianReal; // Google Benchmark's own
        bool manual = false;
        double cpuMedian() const { return median(medianCpu.empty() ? cpu : medianCpu); }
        double realMedian() const { return median(medianReal.empty() ? real : medianReal); }
    };

    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    FloorOf floorOf_;
    std::map<std::string, Times> times_;
};
