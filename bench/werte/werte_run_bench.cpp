// SPDX-License-Identifier: GPL-3.0-or-later

// One million corners end to end: reading the text, checking the outline (repeats, zero
// area, the crossing sweep) and the section values, against the plainest program that could
// read the same text: std::from_chars and one shoelace pass in doubles; and the perimeter
// and the plastic values, which take passes of their own.
//
// The headline, wholeRunOverFloor, is the whole run n-eck-werte --mesh off makes of a file of
// these corners (reading it, the checks, every value, the plastic ones too, and the report),
// taken in turns with its floor: one read of the same file, std::from_chars and one shoelace pass
// in doubles. It prints the median wall and CPU time of each (whole_ms, whole_cpu_ms, floor_ms,
// floor_cpu_ms) and the median of the rounds' ratios (vs_floor, vs_floor_cpu); CPU time is the
// process's, so that the run's threads count.

#include "section/check/outline_check.h"
#include "section/elastic/section_values.h"
#include "section/plastic/plastic_values.h"
#include "section/read/corner_text.h"
#include "section/section_analysis.h"
#include "werte/werte_run.h"

#include "heap_peak.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{

constexpr std::size_t kCorners = 1'000'000;

// A wavy ring of radius 40 to 60 around (1e5, 1e5), one corner per line, with `decimals`
// decimals, or with the 17 significant digits that give a double back when decimals < 0.
std::string sectionText(int decimals)
{
    std::string text;
    text.reserve(kCorners * 40);
    char line[96];
    for (std::size_t k = 0; k < kCorners; ++k) {
        const double t = 2 * 3.14159265358979323846 * static_cast<double>(k) / kCorners;
        const double r = 50 + 7 * std::sin(3 * t) + 3 * std::cos(11 * t);
        const double y = 1e5 + r * std::cos(t);
        const double z = 1e5 + r * std::sin(t);
        const int length = decimals < 0 ? std::snprintf(line, sizeof line, "%.17g %.17g\n", y, z)
                                        : std::snprintf(line, sizeof line, "%.*f %.*f\n", decimals,
                                                        y, decimals, z);
        text.append(line, static_cast<std::size_t>(length));
    }
    return text;
}

const std::string &textWith(int decimals)
{
    static const std::string four = sectionText(4);
    static const std::string full = sectionText(-1);
    return decimals < 0 ? full : four;
}

void properties(benchmark::State &state)
{
    const std::string &text = textWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CornerInput input = readCorners(text);
        const SectionAnalysis analysis = analyseSection(input);
        benchmark::DoNotOptimize(analysis);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCorners));
}

// Reads "y z" lines with from_chars and sums the shoelace terms as it goes: area and
// centroid, nothing checked.
void plainShoelace(std::string_view text)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    double firstY = 0, firstZ = 0, lastY = 0, lastZ = 0;
    double sA = 0, sY = 0, sZ = 0;
    bool first = true;
    while (p < end) {
        double y = 0, z = 0;
        p = std::from_chars(p, end, y).ptr + 1;
        p = std::from_chars(p, end, z).ptr + 1;
        if (first) {
            firstY = y;
            firstZ = z;
            first = false;
        } else {
            const double c = lastY * z - y * lastZ;
            sA += c;
            sY += c * (lastY + y);
            sZ += c * (lastZ + z);
        }
        lastY = y;
        lastZ = z;
    }
    const double c = lastY * firstZ - firstY * lastZ;
    sA += c;
    sY += c * (lastY + firstY);
    sZ += c * (lastZ + firstZ);
    benchmark::DoNotOptimize(sA);
    benchmark::DoNotOptimize(sY / (3 * sA));
    benchmark::DoNotOptimize(sZ / (3 * sA));
}

void plainReference(benchmark::State &state)
{
    const std::string &text = textWith(static_cast<int>(state.range(0)));
    for (auto _ : state)
        plainShoelace(text);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCorners));
}

// Argument: the decimals of the coordinates, -1 for 17 significant digits.
BENCHMARK(properties)->Arg(4)->Arg(-1)->Unit(benchmark::kMillisecond);
BENCHMARK(plainReference)->Arg(4)->Arg(-1)->Unit(benchmark::kMillisecond);

// The corner text as a file for the whole run, removed at the end.
class SectionFile
{
public:
    explicit SectionFile(int decimals)
        : path_(std::filesystem::temp_directory_path() /
                ("werte_run_bench-" + std::to_string(::getpid()) + "-" + std::to_string(decimals) +
                 ".txt"))
    {
        std::ofstream(path_, std::ios::binary) << textWith(decimals);
    }
    ~SectionFile() { std::filesystem::remove(path_); }
    SectionFile(const SectionFile &) = delete;
    SectionFile &operator=(const SectionFile &) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

double median(std::vector<double> values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Wall and process CPU time of one call, in milliseconds.
struct Spent {
    double wall;
    double cpu;
};
template <class Work> Spent spentOn(Work work)
{
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    const double cpu = cpuNow();
    const auto wall = std::chrono::steady_clock::now();
    work();
    return {
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
        cpuNow() - cpu};
}

// The floor: the file read in one read of its size, then from_chars and the shoelace sums in
// doubles.
void floorRun(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::string text(std::filesystem::file_size(path), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    plainShoelace(text);
}

void wholeRunOverFloor(benchmark::State &state)
{
    const SectionFile file(static_cast<int>(state.range(0)));
    const std::vector<std::string> arguments{"--mesh", "off", file.path()};
    std::vector<double> wholeWall, wholeCpu, floorWall, floorCpu, ratio, ratioCpu;
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out, err;
        const Spent whole = spentOn([&] {
            if (runWerte(arguments, in, out, err, '.') != 0)
                state.SkipWithError(err.str().c_str());
        });
        const Spent floor = spentOn([&] { floorRun(file.path()); });
        wholeWall.push_back(whole.wall);
        wholeCpu.push_back(whole.cpu);
        floorWall.push_back(floor.wall);
        floorCpu.push_back(floor.cpu);
        ratio.push_back(whole.wall / floor.wall);
        ratioCpu.push_back(whole.cpu / floor.cpu);
    }
    state.counters["whole_ms"] = median(wholeWall);
    state.counters["whole_cpu_ms"] = median(wholeCpu);
    state.counters["floor_ms"] = median(floorWall);
    state.counters["floor_cpu_ms"] = median(floorCpu);
    state.counters["vs_floor"] = median(ratio);
    state.counters["vs_floor_cpu"] = median(ratioCpu);
}
BENCHMARK(wholeRunOverFloor)
    ->Arg(4)
    ->Arg(-1)
    ->MinTime(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The parts on their own, to see where the time goes.
void readingOnly(benchmark::State &state)
{
    const std::string &text = textWith(4);
    for (auto _ : state)
        benchmark::DoNotOptimize(readCorners(text));
}
BENCHMARK(readingOnly)->Unit(benchmark::kMillisecond);

void checkingOnly(benchmark::State &state)
{
    const CornerInput parsed = readCorners(textWith(4));
    for (auto _ : state) {
        CornerInput input = parsed;
        benchmark::DoNotOptimize(checkOutline(input));
    }
}
BENCHMARK(checkingOnly)->Unit(benchmark::kMillisecond);

void valuesOnly(benchmark::State &state)
{
    const CornerInput parsed = readCorners(textWith(4));
    for (auto _ : state)
        benchmark::DoNotOptimize(sectionValues(parsed.corners));
}
BENCHMARK(valuesOnly)->Unit(benchmark::kMillisecond);

// The values that are no sums over the edges, on the checked ring: the perimeter and the
// four plastic axes with their moduli; and, once, the most heap the plastic values hold
// above the corners, per corner.
void plasticOnly(benchmark::State &state)
{
    CornerInput input = readCorners(textWith(4));
    const SectionAnalysis analysis = analyseSection(input);
    const Rings rings = ringsOf(input);
    for (auto _ : state) {
        benchmark::DoNotOptimize(perimeterOf(rings));
        benchmark::DoNotOptimize(plasticValues(rings, analysis.holes, analysis.values));
    }
    resetHeapPeak();
    const std::size_t before = heapBytesHeld();
    benchmark::DoNotOptimize(plasticValues(rings, analysis.holes, analysis.values));
    state.counters["plastic_heap_bytes_per_corner"] =
        static_cast<double>(heapPeakBytes() - before) / static_cast<double>(rings.cornerCount());
}
BENCHMARK(plasticOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
