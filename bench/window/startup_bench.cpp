// SPDX-License-Identifier: GPL-3.0-or-later

// Time from process start to a point of the start-up, for the real n-eck program and for a
// minimal Qt Widgets program, each started afresh as a child process per iteration. The
// start-up probe plug-in, which Qt loads into the child, stops the clock: it writes the
// monotonic time at the point and ends the child, so the child's teardown is not measured.
// The platform is the headless one unless QT_QPA_PLATFORM names another (xcb under Xvfb). Each
// point of the program is printed at the end as a multiple of the minimal program's.

#include "bench/benchmark_run.h"
#include "bench/floor_ratio.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char **environ;

namespace
{

constexpr int giveUpMilliseconds = 30000;

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::vector<std::string> childEnvironment(const char *point)
{
    std::vector<std::string> variables;
    for (char **variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        if (!text.starts_with("QT_QPA_GENERIC_PLUGINS=") && !text.starts_with("QT_PLUGIN_PATH=") &&
            !text.starts_with("NECK_PROBE_POINT="))
            variables.push_back(text);
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    variables.emplace_back("QT_QPA_GENERIC_PLUGINS=neckprobe");
    variables.emplace_back(std::string("QT_PLUGIN_PATH=") + NECK_PROBE_PLUGINS);
    variables.emplace_back(std::string("NECK_PROBE_POINT=") + point);
    return variables;
}

// Starts `program` and returns the nanoseconds from just before the start to the point the
// probe reports, or -1 (with `error` set) when the child did not get there.
long long timeToPoint(const char *program, const std::vector<std::string> &environment,
                      std::string &error)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = "pipe failed";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // Qt's start-up notes on standard error would only slow the run down.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> envp;
    for (const std::string &variable : environment)
        envp.push_back(const_cast<char *>(variable.c_str()));
    envp.push_back(nullptr);
    std::string name = program;
    char *argv[] = {name.data(), nullptr};

    const long long start = monotonicNanoseconds();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        error = "could not start the program";
        return -1;
    }

    std::string line;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    char buffer[64];
    while (line.find('\n') == std::string::npos) {
        if (poll(&readable, 1, giveUpMilliseconds) <= 0)
            break;
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (line.find('\n') == std::string::npos)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (line.find('\n') == std::string::npos) {
        error = "the program never reached the point";
        return -1;
    }
    return std::stoll(line) - start;
}

void startup(benchmark::State &state, const char *program, const char *point)
{
    const std::vector<std::string> environment = childEnvironment(point);
    for (auto _ : state) {
        std::string error;
        const long long nanoseconds = timeToPoint(program, environment, error);
        if (nanoseconds < 0) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(static_cast<double>(nanoseconds) * 1e-9);
    }
}

} // namespace

BENCHMARK_CAPTURE(startup, minimal_window_first_paint, NECK_MINIMAL_PROGRAM, "paint")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(startup, neck_information_message_shown, NECK_PROGRAM, "message")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(startup, neck_main_window_first_paint, NECK_PROGRAM, "paint")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

int main(int argc, char **argv)
{
    // Each point of the program against the minimal program's first paint.
    FloorRatioReporter reporter([](const std::string &name) -> std::string {
        const std::string floor = "startup/minimal_window_first_paint";
        if (!name.starts_with("startup/neck_"))
            return "";
        const auto options = name.find('/', std::string("startup/").size());
        return options == std::string::npos ? floor : floor + name.substr(options);
    });
    return RunRegisteredBenchmarks(argc, argv, &reporter);
}
