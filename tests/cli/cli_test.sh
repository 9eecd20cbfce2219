#!/usr/bin/env bash
# Command-line behaviour of testrunner and preklad (mkpackage has mkpackage_test.sh): output, exit codes, files left behind.
# usage: cli_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"

dict="$samples/slovnik.txt"
check "lookup" 0 "^Czech: kalendář projektu$" "$bin/preklad" --lookup proj "$dict"
check "lookup by document" 0 "^English: Cost baseline$" "$bin/preklad" --document evm --lookup cost "$dict"
check "missing dictionary" 1 "^Nenalezena knihovna DLL. Program bude ukončen$" "$bin/preklad" --lookup x "$work/none.dll"
printf 'Risk;uncertain event;riziko;1\r\n' >"$work/small.dll"
check "empty document" 1 "^List index out of bounds \(-1\)$" "$bin/preklad" --document Construction --lookup x "$work/small.dll"
check "unknown document" 2 "unknown document" "$bin/preklad" --document nothing --lookup x "$dict"
check "utf-8 dictionary" 0 "^Czech: plán$" "$bin/preklad" --encoding UTF-8 --lookup p <(printf 'Plan;a plan;plán;1\n')
check "preklad help" 0 "--lookup" "$bin/preklad" --help
check "testrunner help" 0 "--scramble-key" env -u DISPLAY QT_QPA_PLATFORM= "$bin/testrunner" --help
check "testrunner version" 0 "^testrunner [0-9]" env -u DISPLAY QT_QPA_PLATFORM= "$bin/testrunner" --version
check "preklad version" 0 "^preklad [0-9]" env -u DISPLAY QT_QPA_PLATFORM= "$bin/preklad" --version
check "testrunner bad form" 2 "--form takes" "$bin/testrunner" --form x package.dat

finish
