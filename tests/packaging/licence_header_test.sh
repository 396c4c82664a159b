#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project names its licence in its first lines, as
# "SPDX-License-Identifier: GPL-3.0-or-later": the C++ sources and headers, the CMake files and
# every script (*.sh, and any file that starts with "#!"). The files are git's tracked files;
# outside a git checkout, every file of the tree but the build folders.
#
# Usage: licence_header_test.sh <source dir>
set -euo pipefail

source_dir=$1
tag='SPDX-License-Identifier: GPL-3.0-or-later'
cd "$source_dir"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files)
else
    files=$(find . -path './build*' -prune -o -path './.git' -prune -o -type f -print | sed 's|^\./||')
fi

checked=0
missing=()
while IFS= read -r file; do
    [ -f "$file" ] || continue
    case "$file" in
    *.cpp | *.h | *.cmake | CMakeLists.txt | */CMakeLists.txt | *.sh) ;;
    *) [ "$(head -c 2 "$file" | tr -d '\0')" = '#!' ] || continue ;;
    esac
    checked=$((checked + 1))
    head -n 3 "$file" | grep -qF "$tag" || missing+=("$file")
done <<<"$files"

[ "$checked" -gt 0 ] || {
    echo "FAIL: no source file found in $source_dir" >&2
    exit 1
}
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: ${#missing[@]} of $checked source files carry no \"$tag\" in their first lines:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
echo "$checked source files carry \"$tag\""
