#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user installs it: built by cpack from this build tree into a
# temporary folder, its files checked (licence, changelog, manual pages, icons, hardened
# programs without a run path, every library they link named in the copyright file, a
# description of what they compute), and then lintian on it, which must report no error and no
# warning.
#
# Usage: debian_package_test.sh <cpack> <build dir>
set -euo pipefail

cpack=$1
build=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in dpkg-deb lintian readelf file gzip; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/n-eck installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: $(ls "$work/out")"
deb=${debs[0]}
dpkg-deb -x "$deb" "$work/root"
root=$work/root

expect_file() { # <path in the package>
    [ -f "$root/$1" ] || fail "the package has no /$1"
}

# Qt's German texts are loaded at start-up, not linked: only the package's own Depends names them.
dpkg-deb -f "$deb" Depends | grep -qw 'qt6-translations-l10n' ||
    fail "the package does not depend on qt6-translations-l10n: $(dpkg-deb -f "$deb" Depends)"

expect_file usr/share/doc/n-eck/copyright
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/n-eck/copyright" || fail "copyright is not in the machine-readable format"
expect_file usr/share/doc/n-eck/changelog.gz
gzip -t "$root/usr/share/doc/n-eck/changelog.gz" || fail "changelog.gz is no gzip file"

for page in n-eck n-eck-werte; do
    expect_file "usr/share/man/man1/$page.1.gz"
    gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep -q '^\.TH' ||
        fail "$page.1.gz holds no manual page"
done

expect_file usr/share/icons/hicolor/scalable/apps/n-eck.svg
for size in 32 48 64 128 256; do
    icon=usr/share/icons/hicolor/${size}x${size}/apps/n-eck.png
    expect_file "$icon"
    file -b "$root/$icon" | grep -q "PNG image data, $size x $size," ||
        fail "$icon is not a $size-pixel PNG: $(file -b "$root/$icon")"
done

for program in n-eck n-eck-werte; do
    binary=$root/usr/bin/$program
    [ -x "$binary" ] || fail "the package has no program /usr/bin/$program"
    dynamic=$(readelf -dW "$binary")
    headers=$(readelf -lW "$binary")
    grep -qE '\((RUNPATH|RPATH)\)' <<<"$dynamic" && fail "$program has a run path"
    grep -q 'GNU_RELRO' <<<"$headers" || fail "$program has no RELRO segment"
    grep -qE 'FLAGS_1.*\bNOW\b' <<<"$dynamic" || fail "$program is not bound at once (-z now)"
    grep -qE 'FLAGS_1.*\bPIE\b' <<<"$dynamic" || fail "$program is no position-independent executable"
    grep -q '__stack_chk_fail' <<<"$(readelf --dyn-syms -W "$binary")" ||
        fail "$program has no stack protector"
done
# Both programs are compiled with the same flags; n-eck-werte calls no function whose checked
# form the compiler could pick (its memcpy and memset have sizes known only at run time), so the
# window shows whether _FORTIFY_SOURCE reached the build.
grep -qE '__[a-z_]+_chk@' <<<"$(readelf --dyn-syms -W "$root/usr/bin/n-eck")" ||
    fail "n-eck calls no fortified function"

# Every library that a program links is named in the copyright file's list, with the program
# that links it: each item of the list is one line here, its continuation lines joined.
libraries=$(sed -n 's/^  \* //p; s/^    \(.*\)/+\1/p' "$root/usr/share/doc/n-eck/copyright" |
    sed -e ':a' -e '$!N; s/\n+/ /; ta' -e 'P; D')
# The programs that the list says link a library, one a line.
linked_by() { # <the library's item as it starts>
    sed -n "s/^$1[^:]*, linked by \([^:]*\):.*/\1/p" <<<"$libraries" | sed 's/ and /\n/g; s/, /\n/g'
}
for program in n-eck n-eck-werte; do
    for soname in $(readelf -dW "$root/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        case $soname in
        libQt6*)
            module=${soname#libQt6}
            module=${module%%.so*}
            modules=$(sed -n 's/^Qt 6 (\([^)]*\)).*/\1/p' <<<"$libraries" | tr -d ' ' | tr ',' '\n')
            grep -qxF "$module" <<<"$modules" && linked_by "Qt 6 (" | grep -qxF "$program" ||
                fail "the copyright file names no Qt $module linked by $program"
            ;;
        libgmp.so.*) linked_by GMP | grep -qxF "$program" ||
            fail "the copyright file names no GMP linked by $program" ;;
        libdxflib.so.*) linked_by dxflib | grep -qxF "$program" ||
            fail "the copyright file names no dxflib linked by $program" ;;
        # The dynamic loader (for thread-local storage, say) is glibc's as libc is.
        libstdc++.so.* | libgcc_s.so.* | libc.so.* | libm.so.* | ld-linux*.so.*)
            package=$(sed 's/^libstdc++.*/libstdc++6/; s/^libgcc_s.*/libgcc-s1/; s/^lib[cm]\.so.*/libc6/;
                           s/^ld-linux.*/libc6/' <<<"$soname")
            grep -q "^the GNU C and C++ run time (.*\b$package\b" <<<"$libraries" ||
                fail "the copyright file's run time names no $package"
            ;;
        *) fail "$program links $soname, which the copyright file's list does not name" ;;
        esac
    done
done

# The description that package managers show names what the programs compute.
description=$(dpkg-deb -f "$deb" Description)
for value in "moments of inertia" "section moduli" "plastic" "torsion" "DXF"; do
    grep -qF "$value" <<<"$(tr -s ' \n' '  ' <<<"$description")" ||
        fail "the package's description names no $value: $description"
done

# Warnings and errors fail; the informational and pedantic tags are shown for the record.
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.log")"
cat "$work/lintian.log"
echo "lintian: no error, no warning"
