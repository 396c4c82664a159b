#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry and the AppStream metainfo that the package installs: both validators must
# find no error and no warning (infos and pedantic notes are shown for the record), and the
# metainfo must name the licence, a screenshot and both programs.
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
echo "desktop entry and metainfo: no error, no warning"
