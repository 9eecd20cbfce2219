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
