#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# n-eck-werte --dxf on the plate with two holes, the result opened by ezdxf: its audit finds
# nothing to repair, and it holds the three rings, the centroid and the two axes, each on its
# layer, with the header's unit.
# Usage: ezdxf_opens_written_test.sh N_ECK_WERTE PYTHON3 MAKE_DRAWINGS DRAWINGS_FOLDER
set -eu
werte=$1 python=$2 script=$3 folder=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$werte" --dxf "$out/plate.dxf" "$folder/plate_two_holes.dxf" >/dev/null
"$python" "$script" --check "$out/plate.dxf" >"$out/seen"
cat >"$out/expected" <<'END'
errors 0
insunits 4
LWPOLYLINE SECTION closed 0.0 0.0 0.0 100.0 0.0 0.0 100.0 60.0 0.0 0.0 60.0 0.0
LWPOLYLINE SECTION closed 15.0 30.0 1.0 35.0 30.0 1.0
LWPOLYLINE SECTION closed 55.0 30.0 1.0 85.0 30.0 1.0
POINT CENTROID
LINE PRINCIPAL_AXES
LINE PRINCIPAL_AXES
END
diff -u "$out/expected" "$out/seen"
