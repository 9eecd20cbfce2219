#!/usr/bin/env bash
# `cmake --install` (and so the Debian package) holds what the guide names: the table template,
# the description of the question bank, mkpackage's English catalogue where it looks for it.
# usage: install_test.sh BUILD_DIR
source "$(dirname "$0")/checks.sh" "$1" ""
build="$1"
prefix="$work/prefix"

check "install" 0 "" cmake --install "$build" --prefix "$prefix"
check "template installed" 0 "^area;question;answer1" sed '1s/^\xEF\xBB\xBF//' "$prefix/share/testrunner/samples/otazky-sablona.csv"
check "bank description installed" 0 "## The JSON bank" cat "$prefix/share/doc/pmprep/mkpackage.md"
check "guide names the installed description" 0 "mkpackage.md" cat "$prefix/share/doc/pmprep/navod.md"
printf '{"title": "T", "language": 0, "Flags": []}' >"$work/key.json"
check "installed catalogue found" 1 "Flags: unknown key" \
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C.UTF-8 "$prefix/bin/mkpackage" "$work/key.json" "$work/o.dat"

finish
