#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tests' own homes, and the check that a test run leaves nothing behind.
#   test_homes.sh make <homes> <checkout> <folders;...> <test...>
#     makes <homes>/<test>/<folder> for every test, empty, and notes what the checkout (outside
#     its build folders) and the user's home folder hold;
#   test_homes.sh check <homes> <checkout>
#     fails, naming them, when files came or changed there since, and removes the homes.
# The record stays beside the homes until the next make, so that a check run again (ctest
# --repeat runs the cleanup as often as the tests) compares with the same state before.
set -euo pipefail

mode=$1 homes=$2 checkout=$3
shift 3
record="$homes.before"

# What a folder holds: every entry with its kind, and files with their size and time. The
# user's home is looked at five levels deep, where programs keep their settings and caches.
listing() { # <folder> [find options...]
    local folder=$1
    shift
    [ -d "$folder" ] || return 0
    find "$folder" -xdev "$@" \( -path "$folder/.git" -o -path "$folder/build*" \) -prune \
        -o \( -type d -printf 'd %P\n' \) -o -printf '%y %P %s %T@\n' | LC_ALL=C sort
}
state() {
    listing "$checkout" | sed 's/^/checkout: /'
    if [ -n "${HOME:-}" ] && [ "$HOME" != / ] && [ "$HOME" != "$checkout" ]; then
        listing "$HOME" -maxdepth 5 | sed 's/^/home: /'
    fi
}

case "$mode" in
make)
    IFS=';' read -r -a folders <<<"$1"
    shift
    rm -rf "$homes"
    for test in "$@"; do
        for folder in "${folders[@]}"; do
            mkdir -p "$homes/$test/$folder"
        done
        chmod 700 "$homes/$test/runtime"
    done
    state >"$record"
    ;;
check)
    [ -f "$record" ] || { echo "no record of the state before the tests" >&2; exit 1; }
    state >"$homes.after"
    if ! diff "$record" "$homes.after" >"$homes.changes"; then
        echo "The test run left these behind (> new or changed, < gone):" >&2
        grep '^[<>]' "$homes.changes" >&2
        rm -rf "$homes" "$homes.after" "$homes.changes"
        exit 1
    fi
    rm -rf "$homes" "$homes.after" "$homes.changes"
    ;;
*)
    echo "usage: $0 make|check <homes> <checkout> ..." >&2
    exit 2
    ;;
esac
