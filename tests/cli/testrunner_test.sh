#!/usr/bin/env bash
# The test runner's window as an X server sees it: the title in its title bar and where the window
# stands, on screens of several sizes (no window manager moves it there).
# usage: testrunner_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"

"$bin/mkpackage" "$samples/otazky-cs.json" "$work/balik.dat" >/dev/null

for row in "1280x1024 +303+202" "1024x768 +69+84" "800x600 +0+0"; do
    read -r screen position <<<"$row"
    main='^ +0x[0-9a-f]+ "Pruvex": \("testrunner" "testrunner"\)'
    # the deferred start-up opens the package and shows the window again, in its place
    out="$(windows_on_screen "$screen" "$main +955x684${position//+/\\+} " "$bin/testrunner" "$work/balik.dat")"
    check "title on $screen" 0 "$main" echo "$out"
    check "place on $screen" 0 "$main +955x684${position//+/\\+} " echo "$out"
done

finish
