#!/usr/bin/env bash
# Command-line behaviour of testrunner and mkpackage: output, exit codes, files left behind
# (preklad has preklad_test.sh).
# usage: cli_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"

check "testrunner help" 0 "--scramble-key" env -u DISPLAY QT_QPA_PLATFORM= "$bin/testrunner" --help
check "testrunner version" 0 "^testrunner [0-9]" env -u DISPLAY QT_QPA_PLATFORM= "$bin/testrunner" --version
check "testrunner bad form" 2 "--form takes" "$bin/testrunner" --form x package.dat

printf '{"title": "T", "language": 0, "forms": [], "records": [{"area": 12}]}' >"$work/bad.json"
check "mkpackage names the field" 1 "records\[0\]\.area" "$bin/mkpackage" "$work/bad.json" "$work/out.dat"
checks=$((checks + 1))
if [ -e "$work/out.dat" ]; then
    echo "FAIL mkpackage left an output file after an error"
    failures=$((failures + 1))
fi
check "mkpackage builds" 0 "" "$bin/mkpackage" "$samples/otazky-cs.json" "$work/ok.dat"

finish
