#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Peak memory of the main window holding two lists of 65,536 corners after a calculation run,
# against the minimal Qt Widgets window of the start-up benchmark, both headless and measured by
# /usr/bin/time -v (maximum resident set size); and the resident set after one run and after a
# hundred runs in a row. Fails when the window needs more than 40 MB above the minimal one or
# when a hundred runs leave it more than 1 MB above one run.
#
# Usage: bench/window/memory.sh [build directory, default: build]
# Needs the targets minimal_window, startup_probe and run_bench, and Debian's `time` package.
set -euo pipefail

build=${1:-build}
bench="$build/bench/window"
for program in "$bench/minimal_window" "$bench/run_bench" /usr/bin/time; do
    [ -x "$program" ] || { echo "memory.sh: $program is missing" >&2; exit 2; }
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# The maximum resident set size in kB of a command, its own output on standard error.
peak_of() {
    local report
    report=$(mktemp)
    /usr/bin/time -v -o "$report" "$@" >&2
    sed -n 's/.*Maximum resident set size (kbytes): //p' "$report"
    rm -f "$report"
}

# The minimal window ends at its first paint: the probe plug-in stops it there.
minimal=$(QT_QPA_GENERIC_PLUGINS=neckprobe QT_PLUGIN_PATH="$bench/plugins" \
    NECK_PROBE_POINT=paint peak_of "$bench/minimal_window" 2>/dev/null)

one_run_log=$(mktemp)
hundred_runs_log=$(mktemp)
trap 'rm -f "$one_run_log" "$hundred_runs_log"' EXIT
one_run=$(peak_of "$bench/run_bench" --memory 1 2>"$one_run_log")
hundred_runs=$(peak_of "$bench/run_bench" --memory 100 2>"$hundred_runs_log")
resident_after_one=$(sed -n 's/^resident after run 1: \([0-9]*\) kB$/\1/p' "$hundred_runs_log")
resident_after_hundred=$(sed -n 's/^resident after run 100: \([0-9]*\) kB$/\1/p' "$hundred_runs_log")

limit=39063 # 40 MB in kB (1,024 bytes)
growth_limit=1024
above=$((one_run - minimal))
growth=$((resident_after_hundred - resident_after_one))
echo "minimal Qt window, peak:                  $minimal kB"
echo "two 65,536-corner lists, one run, peak:   $one_run kB ($above kB above the minimal window)"
echo "the same, 100 runs, peak:                 $hundred_runs kB"
echo "resident after run 1 and after run 100:   $resident_after_one kB, $resident_after_hundred kB"
status=0
if [ "$above" -gt "$limit" ]; then
    echo "memory.sh: more than 40 MB above the minimal window" >&2
    status=1
fi
if [ "$growth" -gt "$growth_limit" ]; then
    echo "memory.sh: 100 runs leave $growth kB more than one run" >&2
    status=1
fi
exit $status
