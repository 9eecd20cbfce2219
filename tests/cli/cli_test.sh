#!/usr/bin/env bash
# Command-line behaviour of testrunner (mkpackage has mkpackage_test.sh, preklad preklad_test.sh):
# output, exit codes, files left behind.
# usage: cli_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"

check "testrunner help" 0 "--scramble-key" env -u DISPLAY QT_QPA_PLATFORM= "$bin/testrunner" --help
check "testrunner version" 0 "^testrunner [0-9]" env -u DISPLAY QT_QPA_PLATFORM= "$bin/testrunner" --version
check "testrunner bad form" 2 "--form takes" "$bin/testrunner" --form x package.dat

finish
