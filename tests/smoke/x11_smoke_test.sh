#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed n-eck in a real X11 window: installs the build into a temporary prefix, starts
# the installed program on its own Xvfb display (no window manager), closes the start-up
# message with the Return key, clicks "Berechnen" at its designed place, takes a screenshot and
# looks for the blue outline and the red centroid marker of the design polygon where the
# design's numbers put them, then closes the window and expects exit code 0.
#
# Usage: x11_smoke_test.sh <cmake> <build dir> <close_x11_window>
set -euo pipefail

cmake=$1
build=$2
close_window=$3

source "$(dirname "$0")/x11_display.sh"

require_tools Xvfb xdotool import convert od timeout

work=$(mktemp -d)
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    cleanup_display
    rm -rf "$work"
}
trap cleanup EXIT

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
    fail "cmake --install: $(cat "$work/install.log")"
program="$work/prefix/bin/n-eck"
[ -x "$program" ] || fail "the install put no program at bin/n-eck"

start_display

"$program" >"$work/program.log" 2>&1 &
program_pid=$!

# The information message, titled with the program's path, comes first and alone.
message=$(find_window '/bin/n-eck$') || fail "no information message: $(cat "$work/program.log")"
xdotool search --onlyvisible --name '^Velmaro v0\.1' >/dev/null &&
    fail "the main window is shown before the message is closed"
xdotool windowfocus --sync "$message"
xdotool key Return
window=$(find_window '^Velmaro v0\.1') || fail "no main window after Return"

# Client coordinates, y down, of the 711 by 515 client area, which fills the window below its
# menu bar: "Berechnen" is 105 by 26 at Left 576, Bottom 4; the drawing area's pixel (X, Y) lies
# at (289 + X, 438 - Y); the main window's own canvas point (x, y) at (x, 514 - y).
client_area_of "$window"
click_at $((576 + 105 / 2)) $((515 - 4 - 26 / 2))

# The run draws at once; the screen shows it once the window has painted.
wait_for_area_pixel 178 158 ff0000 || true

# The design polygon's corners at MS = 0.375, and points halfway along its straight edges.
for corner in "0 0" "267 0" "267 133" "400 400" "133 267" "0 133" "100 0" "267 66" "0 66"; do
    set -- $corner
    expect "outline at ($1, $2)" 0000ff "$(area_pixel "$1" "$2")"
done
# The centroid (66.67, 59.26) at (178, 158): its square and both leader lines.
for point in "178 158" "177 157" "179 157" "177 159" "179 159" "0 158" "90 158" "178 1" "178 80"; do
    set -- $point
    expect "marker at ($1, $2)" ff0000 "$(area_pixel "$1" "$2")"
done
for point in "300 100" "100 300" "178 200" "220 158"; do
    set -- $point
    expect "ground at ($1, $2)" ffffff "$(area_pixel "$1" "$2")"
done
# The axis lines on the window along the drawing area's left and bottom edges.
# (Label17, the "0" at the crossing, covers the z axis below y 72.)
for point in "280 75" "695 75" "288 100" "288 485"; do
    set -- $point
    expect "axis at ($1, $2)" 000000 "$(pixel "$1" $((514 - $2)))"
done
report_faults x11_smoke "the result picture"

# Closed as a window manager's close button does; the program ends by itself.
"$close_window" "$window" || fail "could not send the close message"
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program is still running after its window closed"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit code $status: $(cat "$work/program.log")"
echo "n-eck on $DISPLAY: message, window, result picture, exit code 0"
