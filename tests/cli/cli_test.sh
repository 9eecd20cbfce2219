#!/usr/bin/env bash
# Command-line behaviour of testrunner (mkpackage has mkpackage_test.sh, preklad preklad_test.sh):
# output, exit codes, files left behind. Every check runs under a Czech and a neutral locale.
# usage: cli_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"

# The command line needs no display; only the window does.
nodisplay() { env -u DISPLAY QT_QPA_PLATFORM= "$@"; }

for locale in cs_CZ.UTF-8 C.UTF-8; do
    export LANG="$locale" LC_ALL="$locale"
    check "testrunner help ($locale)" 0 "--scramble-key" nodisplay "$bin/testrunner" --help
    check "testrunner version ($locale)" 0 "^testrunner [0-9]" nodisplay "$bin/testrunner" --version
    check "testrunner bad form ($locale)" 2 "--form takes" nodisplay "$bin/testrunner" --form x package.dat
    check "testrunner unknown option ($locale)" 2 "^testrunner: Unknown option 'bogus'" \
        nodisplay "$bin/testrunner" --bogus
    check "testrunner without a display ($locale)" 1 "^testrunner: the window cannot open" \
        env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$bin/testrunner" package.dat
done

finish
