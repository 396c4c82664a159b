# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the X11 tests (sourced): an Xvfb display of their own without a window manager,
# windows found by title, and screenshots read pixel by pixel. The caller sets `work` (a
# temporary directory) and calls cleanup_display from its EXIT trap. With `ratio` set to 2 the
# screen is twice as large, for a program run with QT_SCALE_FACTOR=2; positions stay in window
# units and are scaled here.
ratio=${ratio:-1}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

require_tools() { # <tool...>
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/n-eck installs it)"
    done
}

xvfb_pid=
start_display() {
    # Xvfb picks a free display and writes its number to descriptor 3.
    Xvfb -displayfd 3 -screen 0 $((1024 * ratio))x$((768 * ratio))x24 -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb reported no display"
    export DISPLAY=":$(head -n1 "$work/display")"
    unset QT_QPA_PLATFORM QT_QPA_GENERIC_PLUGINS QT_PLUGIN_PATH
}

cleanup_display() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}

find_window() { # <title pattern>
    timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n1
}

# The client area's place on the screen in device pixels: sets `left` and `top`; fails unless it
# is 711 by 515 units and fills the window below its menu bar.
client_area_of() { # <window>
    local X Y WIDTH HEIGHT SCREEN WINDOW menu
    eval "$(xdotool getwindowgeometry --shell "$1")"
    menu=$((HEIGHT - 515 * ratio))
    [ "$WIDTH" -eq $((711 * ratio)) ] && [ "$menu" -gt 0 ] && [ "$menu" -lt $((60 * ratio)) ] ||
        fail "window is ${WIDTH}x$HEIGHT device pixels, not a client area of 711x515 units" \
            "at $ratio per unit under a menu bar"
    left=$X
    top=$((Y + menu))
}

# Clicks the client area at (x, y), y down, in window units.
click_at() { # <x> <y>
    xdotool mousemove $((left + $1 * ratio)) $((top + $2 * ratio)) click 1
}

shot() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -depth 8 "rgb:$work/shot.rgb"
}
# The last shot's colour at client point (x, y), y down, in window units, as rrggbb: of the unit's
# device pixels the first that is not white, else white.
pixel() { # <client x> <client y>
    local screen_width colour row offset
    screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
    for ((row = 0; row < ratio; row++)); do
        offset=$((((top + $2 * ratio + row) * screen_width + left + $1 * ratio) * 3))
        for colour in $(od -An -v -tx1 -w3 -j "$offset" -N$((3 * ratio)) "$work/shot.rgb" |
            tr -d ' '); do
            [ "$colour" != ffffff ] && {
                echo "$colour"
                return
            }
        done
    done
    echo ffffff
}
# The drawing area's pixel (X, Y), Y up, lies at client (289 + X, 438 - Y).
area_pixel() { pixel $((289 + $1)) $((438 - $2)); }

# Takes shots until the area's pixel (X, Y) has the colour, for up to ten seconds.
wait_for_area_pixel() { # <X> <Y> <rrggbb>
    for _ in $(seq 50); do
        shot
        [ "$(area_pixel "$1" "$2")" = "$3" ] && return 0
        sleep 0.2
    done
    return 1
}

# Takes shots until the checks find no fault, for up to ten seconds: X11 may report a part in
# several pieces, and each is painted when it comes. Keeps the last shot's faults.
settle() { # <check function>
    for _ in $(seq 50); do
        shot
        faults=()
        "$1"
        [ ${#faults[@]} -eq 0 ] && return 0
        sleep 0.2
    done
}

faults=()
expect() { # <what> <expected rrggbb> <actual>
    [ "$3" = "$2" ] || faults+=("$1 is $3, not $2")
}
# Fails with the faults collected so far, keeping the last shot as <name>_failed.png.
report_faults() { # <name> <what was checked>
    [ ${#faults[@]} -eq 0 ] && return 0
    cp "$work/shot.png" "$1_failed.png" 2>/dev/null || true
    printf '%s\n' "${faults[@]}" >&2
    fail "$2: the screenshot differs (kept as $PWD/$1_failed.png)"
}
