#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Uncovering in a real X11 window, as a user sees it: n-eck runs on its own Xvfb display (no
# window manager, no compositor), "Berechnen" marks the design polygon's centroid, and then
#  1. another window covers the drawing area's X 0..99, Y 101..200 and goes away: inside that
#     part the marker is gone and the outline is drawn, outside it the marker stays whole;
#  2. the window is unmapped and mapped again, as minimising and restoring it does: the whole
#     marker is gone, the outline stays.
#
# With a ratio of 2 the program runs with QT_SCALE_FACTOR=2 on a screen twice as large: the same
# parts in window units.
#
# Usage: x11_uncover_test.sh <n-eck> <cover_x11_area> [device pixels per unit, 1 or 2]
set -euo pipefail

program=$1
cover_area=$2
ratio=${3:-1}
source "$(dirname "$0")/x11_display.sh"

require_tools Xvfb xdotool import convert od timeout

work=$(mktemp -d)
program_pid=
cover_pid=
cleanup() {
    [ -n "$cover_pid" ] && kill "$cover_pid" 2>/dev/null || true
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    cleanup_display
    rm -rf "$work"
}
trap cleanup EXIT

start_display
QT_SCALE_FACTOR=$ratio "$program" >"$work/program.log" 2>&1 &
program_pid=$!

message=$(find_window '/n-eck$') || fail "no information message: $(cat "$work/program.log")"
xdotool windowfocus --sync "$message"
xdotool key Return
window=$(find_window '^Velmaro v0\.1') || fail "no main window after Return"
client_area_of "$window"
# "Berechnen": 105 by 26 at Left 576, Bottom 4.
berechnen() {
    click_at $((576 + 105 / 2)) $((515 - 4 - 26 / 2))
    wait_for_area_pixel 178 158 ff0000 || fail "no marker after Berechnen"
}
berechnen

# The design polygon at MS = 0.375 and its centroid's marker at (178, 158): the square from
# (177, 157) to (179, 159) and the leader lines along Y 158 and X 178.
marker_outside() { # <what>: the marker's pixels outside X 0..99, Y 101..200
    local what=$1
    for point in "100 158" "140 158" "177 158" "177 157" "179 159" "179 157" "178 1" "178 80" \
        "178 150"; do
        set -- $point
        expect "$what marker at ($1, $2)" ff0000 "$(area_pixel "$1" "$2")"
    done
}
outline() { # <what>: the outline's pixels, some of them inside X 0..99, Y 101..200
    local what=$1
    # Edges (0, 0)-(267, 0), (267, 0)-(267, 133), (133, 267)-(0, 133) and (0, 133)-(0, 0).
    for point in "100 0" "267 66" "20 153" "50 183" "0 120" "0 66"; do
        set -- $point
        expect "$what outline at ($1, $2)" 0000ff "$(area_pixel "$1" "$2")"
    done
}

# 1. Covered and uncovered again.
coproc cover {
    "$cover_area" $((left + 289 * ratio)) $((top + (438 - 200) * ratio)) $((100 * ratio)) \
        $((100 * ratio))
}
cover_pid=$cover_PID
# Bash forgets a coprocess's descriptors once it has ended: keep copies of our own.
exec {from_cover}<&"${cover[0]}" {to_cover}>&"${cover[1]}"
read -r -t 10 state <&"$from_cover" && [ "$state" = covered ] || fail "the cover did not come up"
shot
expect "covered part" 808080 "$(area_pixel 50 158)"
report_faults x11_uncover "covering"
echo >&"$to_cover"
read -r -t 10 state <&"$from_cover" && [ "$state" = uncovered ] || fail "the cover did not go"
exec {from_cover}<&- {to_cover}>&-
wait "$cover_pid" || true
cover_pid=
uncovered() {
    # The leader line along Y 158 is erased inside (it crosses the outline at X 25).
    for x in 0 10 50 90 99; do
        expect "uncovered leader line at ($x, 158)" ffffff "$(area_pixel "$x" 158)"
    done
    marker_outside "uncovered:"
    outline "uncovered:"
}
settle uncovered
report_faults x11_uncover "after uncovering"

# 2. Minimised and restored: the window is unmapped and mapped again.
xdotool windowunmap --sync "$window"
# A user's minimise lasts; mapped again at once, the program may see the unmapping only
# together with the new mapping and have nothing to repaint.
sleep 1
xdotool windowmap --sync "$window"
restored() {
    for point in "178 158" "100 158" "177 157" "179 159" "178 1" "178 80"; do
        set -- $point
        expect "restored marker at ($1, $2)" ffffff "$(area_pixel "$1" "$2")"
    done
    outline "restored:"
}
settle restored
report_faults x11_uncover "after restoring"

kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
echo "n-eck on $DISPLAY: the marker erased where the window was uncovered, and wholly on restoring"
