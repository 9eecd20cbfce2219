# The shared part of the command-line tests: sourced by each *_test.sh with BIN_DIR and
# SAMPLES_SOURCE_DIR as its arguments. Gives $bin, $samples, a temporary $work and check().
set -u
bin="$1"
samples="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
failures=0
checks=0

check() { # name expected-exit expected-output-pattern command...
    local name="$1" want="$2" pattern="$3"
    shift 3
    checks=$((checks + 1))
    local out
    out="$("$@" 2>&1)"
    local got=$?
    if [ "$got" -ne "$want" ] || ! grep -qE -- "$pattern" <<<"$out"; then
        echo "FAIL $name: exit $got (wanted $want), output:"
        echo "$out" | head -5
        failures=$((failures + 1))
    fi
}

# Prints the tally; the exit status of the test script.
finish() {
    echo "$((checks - failures)) passed, $failures failed"
    [ "$failures" -eq 0 ]
}

# Starts PROGRAM with ARGS on an X server of SCREEN_SIZE (no window manager) and prints the
# windows that xwininfo lists, once a line matches PATTERN or after ten seconds. The server picks
# a free display itself and names it when it accepts clients (-displayfd): choosing one by looking
# at lock files, as xvfb-run -a does, races with a server that is still going away. The server
# never resets (-noreset): it reset when the probe below, its only client, went away, and under
# load the program then came while it reset and found no server to connect to.
windows_on_screen() { # SCREEN_SIZE PATTERN PROGRAM ARGS...
    local screen="$1" pattern="$2"
    shift 2
    local named="$work/display" server
    # Under load the server may name its display a moment before clients get through, and a
    # server going away beside it may take its display from it: then another one is started.
    for _ in 1 2 3; do
        : >"$named"
        Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$named" 2>/dev/null &
        server=$!
        for _ in $(seq 100); do
            grep -q . "$named" && break
            sleep 0.1
        done
        for _ in $(seq 50); do
            DISPLAY=":$(cat "$named")" xwininfo -root >/dev/null 2>&1 && break 2
            sleep 0.1
        done
        kill "$server"
        wait "$server" || :
    done
    (
        export DISPLAY=":$(cat "$named")"
        QT_QPA_PLATFORM=xcb "$@" &
        program=$!
        for _ in $(seq 100); do
            xwininfo -root -tree | grep -qE "$pattern" && break
            sleep 0.1
        done
        xwininfo -root -tree | grep -E "^ +0x[0-9a-f]+ \""
        kill "$program"
        wait "$program"
    )
    kill "$server"
    wait "$server" || :
}
