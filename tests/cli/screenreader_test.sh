#!/usr/bin/env bash
# testrunner as a screen reader meets it: a learning run driven and heard through AT-SPI, on an X
# server with a session bus and the accessibility bus of its own.
# usage: screenreader_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"
bin="$(cd "$bin" && pwd)"
listener="$(cd "$(dirname "$0")" && pwd)/screenreader_listener.py"

"$bin/mkpackage" "$samples/otazky-cs.json" "$work/balik.dat" >/dev/null 2>&1
"$bin/mkpackage" --extract "$work/balik.dat" "$work/balik.json" >/dev/null 2>&1

# The server names its display when it accepts clients, and never resets (see windows_on_screen).
named="$work/display"
: >"$named"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$named" 2>/dev/null &
server=$!
for _ in $(seq 100); do
    grep -q . "$named" && break
    sleep 0.1
done
check "a learning run spoken through AT-SPI" 0 "spoke the question, the four answers and the verdict" \
    env DISPLAY=":$(cat "$named")" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    dbus-run-session -- bash -c '
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        launcher=$!
        cd "$1" && /usr/bin/python3 "$2" "$3" "$1/balik.dat" "$1/balik.json"
        status=$?
        kill "$launcher"
        exit "$status"' _ "$work" "$listener" "$bin/testrunner"
kill "$server"
wait "$server" || :

finish
