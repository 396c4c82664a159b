#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry and the AppStream metainfo that the package installs: both validators must
# find no error and no warning (infos and pedantic notes are shown for the record), and the
# metainfo must name the licence, a screenshot and both programs. A file manager must be able
# to open section files and drawings with the program, a search for what it computes must find
# it, and the software centre's description must name what it computes.
#
# Usage: desktop_metadata_test.sh <desktop entry> <metainfo>
set -euo pipefail

desktop=$1
metainfo=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/n-eck installs it)"
done

report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"

# Without the network: the screenshot's address is checked for its form, not fetched.
report=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) ||
    fail "appstreamcli: $report"
grep -qE '^[EW]:' <<<"$report" && fail "appstreamcli: $report"
echo "$report"

grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo names no project licence GPL-3.0-or-later"
grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo shows no screenshot"
for program in n-eck n-eck-werte; do
    grep -q "<binary>$program</binary>" "$metainfo" || fail "the metainfo provides no $program"
done

# The value of a key of the desktop entry's main group, untranslated.
desktop_value() { # <key>
    sed -n '/^\[Desktop Entry\]/,/^\[/p' "$desktop" | sed -n "s/^$1=//p"
}

# `n-eck FILE` opens FILE: the desktop must hand over the file it opens.
exec_line=$(desktop_value Exec)
grep -qE '^n-eck %f$' <<<"$exec_line" || fail "Exec=$exec_line hands over no file (%f)"

# The section files (corner text, as spreadsheets also write it) and DXF drawings; the metainfo
# offers the program for the same types.
section_types=(text/plain text/csv image/vnd.dxf)
IFS=';' read -r -a desktop_types <<<"$(desktop_value MimeType)"
for type in "${section_types[@]}"; do
    printf '%s\n' "${desktop_types[@]}" | grep -qxF "$type" ||
        fail "the desktop entry opens no $type (MimeType=$(desktop_value MimeType))"
done
metainfo_types=$(sed -n 's|^ *<mediatype>\(.*\)</mediatype>$|\1|p' "$metainfo" | sort)
[ "$metainfo_types" = "$(printf '%s\n' "${desktop_types[@]}" | sort)" ] ||
    fail "the metainfo provides the media types '$metainfo_types', the desktop entry" \
        "'$(desktop_value MimeType)'"

# What a user types into a desktop's search, in German and in English; the software centre
# searches the metainfo's keywords.
IFS=';' read -r -a keywords <<<"$(desktop_value Keywords)"
for word in Querschnitt Fläche Schwerpunkt Trägheitsmoment Widerstandsmoment Torsion section \
    area centroid "moment of inertia"; do
    printf '%s\n' "${keywords[@]}" | grep -qxF "$word" ||
        fail "the desktop entry's Keywords lack '$word'"
    grep -qF ">$word</keyword>" "$metainfo" || fail "the metainfo's keywords lack '$word'"
done

# The description names what the program computes, its lines joined as a reader sees them.
description=$(sed -n '/<description>/,/<\/description>/p' "$metainfo" | tr -s ' \n' '  ')
for value in "moments of inertia" "section moduli" "plastic" "torsion" "DXF"; do
    grep -qF "$value" <<<"$description" || fail "the metainfo's description names no $value"
done
echo "desktop entry and metainfo: no error, no warning"
