#!/usr/bin/env bash
# The Windows build under Wine: the GoogleTest programs of the plain-C++ layers, then against the
# Linux build on the same inputs: preklad's look-ups in both directions, mkpackage's packages byte
# for byte, vysledky's tables of the sample class, the classroom exam taken by keys, and
# screenshots of the three windows on Xvfb (docs/screenshots/windows-*.png).
# usage: wine-checks.sh WINDOWS_FOLDER LINUX_BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR (the folder as
# scripts/windows writes it, with bin/; the Linux build with bin/preklad, vysledky, mkpackage and
# grabscreen; the Windows build with its test programs built)
folder="$(cd "$1" && pwd)"
linux="$(cd "$2" && pwd)"
root="$(cd "$3" && pwd)"
tests="$(cd "$4" && pwd)"
source "$root/tests/cli/checks.sh" "$linux/bin" "$root/samples"
unset QT_QPA_PLATFORM
# A Wine prefix of the run's own; no installers of Wine's Mono and Gecko are offered.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The same language and collation on both sides: Wine takes its locale from these.
export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8

named="$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$named" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    grep -q . "$named" && break
    sleep 0.1
done
export DISPLAY=":$(cat "$named")"
wineboot --init >/dev/null 2>&1

windows() { winepath -w "$1" 2>/dev/null; }
# Runs a Windows program of the folder with its output's line ends made Unix ones.
on_wine() { # PROGRAM ARGS...
    local program="$1"
    shift
    wine "$folder/bin/$program.exe" "$@" 2>&1 | tr -d '\r'
}
same() { # NAME FILE FILE: the same bytes
    checks=$((checks + 1))
    if ! cmp -s "$2" "$3"; then
        echo "FAIL $1: $2 and $3 differ"
        diff <(od -c "$2") <(od -c "$3") | head -5
        failures=$((failures + 1))
    fi
}

# The test programs find the DLLs of the folder; CTest starts each under Wine, as it was configured.
checks=$((checks + 1))
if ! WINEPATH="$(windows "$folder/bin")" ctest --test-dir "$tests" -j "$(nproc)" \
    --output-on-failure >"$work/ctest.txt" 2>&1; then
    echo "FAIL GoogleTest programs under Wine (all of it: $tests/Testing/Temporary/LastTest.log):"
    tr -d '\r' <"$work/ctest.txt" | grep -E '^\[  FAILED|Failure|Expected|Which is|Value of|Timeout|tests failed' | head -40
    failures=$((failures + 1))
fi
tr -d '\r' <"$work/ctest.txt" | grep -E 'tests passed'

dict="$samples/slovnik.txt"
for row in "en proj" "en risk" "en EARNED value" "en zzz" "en ch" "cs riz" "cs dosaz" "cs čas" "cs harmonogram"; do
    read -r language text <<<"$row"
    "$bin/preklad" --no-cache --from "$language" --lookup "$text" "$dict" >"$work/linux.txt" 2>&1
    on_wine preklad --no-cache --from "$language" --lookup "$text" "$(windows "$dict")" >"$work/wine.txt"
    same "preklad --from $language --lookup $text" "$work/linux.txt" "$work/wine.txt"
done

mkdir -p "$work/packages"
for bank in otazky-cs.json zkouska-cs.json questions-en.json; do
    "$bin/mkpackage" --pictures "$samples/pictures" "$samples/$bank" "$work/packages/linux-$bank.dat" >/dev/null 2>&1
    on_wine mkpackage --pictures "$(windows "$samples/pictures")" "$(windows "$samples/$bank")" \
        "$(windows "$work/packages/wine-$bank.dat")" >/dev/null
    same "mkpackage $bank" "$work/packages/linux-$bank.dat" "$work/packages/wine-$bank.dat"
done

package="$work/packages/linux-zkouska-cs.json.dat"
"$bin/vysledky" --db "$work/linux.sqlite" --package "$package" import "$samples/vysledky" >/dev/null 2>&1
on_wine vysledky --db "$(windows "$work/wine.sqlite")" --package "$(windows "$package")" \
    import "$(windows "$samples/vysledky")" >/dev/null
for table in students items; do
    "$bin/vysledky" --db "$work/linux.sqlite" "$table" --csv "$work/linux-$table.csv" >/dev/null 2>&1
    on_wine vysledky --db "$(windows "$work/wine.sqlite")" "$table" --csv "$(windows "$work/wine-$table.csv")" >/dev/null
    same "vysledky $table" "$work/linux-$table.csv" "$work/wine-$table.csv"
done

# The sample classroom exam, form 0, taken by keys alone (Enter starts it; each answer a digit,
# then Enter), once by each build, each in a folder of its own; RESULT.DAT appears in that folder.
take_exam() { # FOLDER COMMAND...
    local into="$1"
    shift
    mkdir -p "$into"
    cp "$samples"/pictures/* "$into/"
    cp "$package" "$into/zkouska-cs.dat"
    (cd "$into" && "$@" --form 0 zkouska-cs.dat >/dev/null 2>&1) 2>/dev/null &
    local program=$! window=""
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name '^Pruvex$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    # The window shows again once the package is open.
    sleep 5
    # Wine's window takes the keys only once a click made it the active one, which may come late
    # in a new Wine prefix; Enter again does nothing once the exam runs, until an answer is chosen.
    for _ in 1 2 3; do
        window="$(xdotool search --onlyvisible --name '^Pruvex$' 2>/dev/null | tail -1)"
        xdotool mousemove --window "$window" 20 20 click 1 2>/dev/null
        sleep 0.5
        xdotool key Return
        sleep 1
    done
    sleep 1
    local p
    for p in $(seq 0 49); do
        xdotool key $(((p + p / 4) % 4 + 1))
        sleep 0.2
        xdotool key Return
        sleep 0.3
    done
    for _ in $(seq 100); do
        [ -s "$into/RESULT.DAT" ] && break
        sleep 0.1
    done
    sleep 1
    kill "$program" 2>/dev/null
    wineserver -k 2>/dev/null
    { wait "$program"; } 2>/dev/null
}
# Both results as the teacher's reader decodes them: every field but the date and the minutes,
# which differ from run to run, must agree.
exam_tables() { # FOLDER
    "$bin/vysledky" --db "$1/read.sqlite" --package "$package" import "$1/RESULT.DAT" >/dev/null 2>&1
    "$bin/vysledky" --db "$1/read.sqlite" students --csv - 2>/dev/null | cut -d, -f2,3,6- | tr -d '\r'
    "$bin/vysledky" --db "$1/read.sqlite" items --csv - 2>/dev/null | tr -d '\r'
}
# On a busy machine Wine's window may miss the first keys, and the exam then never ends: such a
# sitting is taken once more.
sit_exam() { # FOLDER COMMAND...
    take_exam "$@"
    [ -s "$1/RESULT.DAT" ] || take_exam "$@"
}
sit_exam "$work/exam/linux" env QT_QPA_PLATFORM=xcb "$bin/testrunner"
sit_exam "$work/exam/wine" wine "$folder/bin/testrunner.exe"
check "classroom exam under Wine writes RESULT.DAT" 0 "" test -s "$work/exam/wine/RESULT.DAT"
exam_tables "$work/exam/linux" >"$work/exam/linux.txt"
exam_tables "$work/exam/wine" >"$work/exam/wine.txt"
check "the exam's answers were read" 0 "" grep -q "^zkouska-cs.dat,.*,50,,$" "$work/exam/linux.txt"
same "RESULT.DAT of the classroom exam, decoded" "$work/exam/linux.txt" "$work/exam/wine.txt"

# Each window on the samples, once it shows, grabbed whole from the display.
shoot() { # NAME TITLE PROGRAM ARGS...
    local name="$1" title="$2"
    shift 2
    (cd "$work/packages" && wine "$folder/bin/$1.exe" "${@:2}" >/dev/null 2>&1) 2>/dev/null &
    local program=$!
    local shown=1
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 && shown=0 && break
        sleep 0.1
    done
    sleep 2
    checks=$((checks + 1))
    if [ "$shown" -ne 0 ] || ! "$bin/grabscreen" "$root/docs/screenshots/windows-$name.png"; then
        echo "FAIL window $name: not shown or not grabbed"
        failures=$((failures + 1))
    fi
    wineserver -k 2>/dev/null
    { wait "$program"; } 2>/dev/null
}
cp "$samples"/pictures/* "$work/packages/"
cp "$work/packages/linux-zkouska-cs.json.dat" "$work/packages/zkouska-cs.dat"
shoot testrunner "Pruvex" testrunner zkouska-cs.dat
shoot preklad "Form1" preklad "$(windows "$dict")"
shoot vysledky "Výsledky" vysledky --db "$(windows "$work/wine.sqlite")"

finish
