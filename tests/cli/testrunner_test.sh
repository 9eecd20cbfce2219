#!/usr/bin/env bash
# The test runner's window as an X server sees it: the title in its title bar and where the window
# stands, on screens of several sizes (no window manager moves it there).
# usage: testrunner_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"

"$bin/mkpackage" "$samples/otazky-cs.json" "$work/balik.dat" >/dev/null

# Starts the program on a screen of the given size and prints its top-level windows, one a line:
# id "title": (names) WIDTHxHEIGHT+X+Y +X+Y
windows_on_screen() {
    xvfb-run -a -s "-screen 0 $1x24" env QT_QPA_PLATFORM=xcb bash -c '
        "$0" "$1" 2>/dev/null &
        program=$!
        for _ in $(seq 100); do
            xwininfo -root -children | grep -q "\"Pruvex\": (\"testrunner\"" && break
            sleep 0.1
        done
        sleep 1.5 # past the deferred start-up, which opens the package and shows the window again
        xwininfo -root -children | grep -E "^ +0x[0-9a-f]+ \""
        kill "$program"' "$bin/testrunner" "$work/balik.dat"
}

for row in "1280x1024 +303+202" "1024x768 +69+84" "800x600 +0+0"; do
    read -r screen position <<<"$row"
    out="$(windows_on_screen "$screen")"
    main='^ +0x[0-9a-f]+ "Pruvex": \("testrunner" "testrunner"\)'
    check "title on $screen" 0 "$main" echo "$out"
    check "place on $screen" 0 "$main +955x684${position//+/\\+} " echo "$out"
done

finish
