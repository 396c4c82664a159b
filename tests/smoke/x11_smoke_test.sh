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

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdotool import convert od timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/n-eck installs it)"
done

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
    fail "cmake --install: $(cat "$work/install.log")"
program="$work/prefix/bin/n-eck"
[ -x "$program" ] || fail "the install put no program at bin/n-eck"

# Xvfb picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb reported no display"
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM QT_QPA_GENERIC_PLUGINS QT_PLUGIN_PATH

"$program" >"$work/program.log" 2>&1 &
program_pid=$!

find_window() { # <title pattern>
    timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n1
}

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
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 515))
[ "$WIDTH" -eq 711 ] && [ "$menu" -gt 0 ] && [ "$menu" -lt 60 ] ||
    fail "window is ${WIDTH}x$HEIGHT, not a 711x515 client area under a menu bar"
left=$X
top=$((Y + menu))
xdotool mousemove --window "$window" $((576 + 105 / 2)) $((menu + 515 - 4 - 26 / 2)) click 1

screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
shot() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -depth 8 "rgb:$work/shot.rgb"
}
pixel() { # <client x> <client y>: the screen's colour there as rrggbb
    local offset=$((((top + $2) * screen_width + left + $1) * 3))
    od -An -tx1 -j "$offset" -N3 "$work/shot.rgb" | tr -d ' \n'
}
area_pixel() { pixel $((289 + $1)) $((438 - $2)); }

# The run draws at once; the screen shows it once the window has painted.
for _ in $(seq 50); do
    shot
    [ "$(area_pixel 178 158)" = ff0000 ] && break
    sleep 0.2
done

faults=()
expect() { # <what> <expected rrggbb> <actual>
    [ "$3" = "$2" ] || faults+=("$1 is $3, not $2")
}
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
if [ ${#faults[@]} -gt 0 ]; then
    cp "$work/shot.png" x11_smoke_failed.png 2>/dev/null || true
    printf '%s\n' "${faults[@]}" >&2
    fail "the screenshot differs (kept as $PWD/x11_smoke_failed.png)"
fi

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
