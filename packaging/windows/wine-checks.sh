#!/usr/bin/env bash
# The Windows build under Wine: the GoogleTest programs of the plain-C++ layers, then against the
# Linux build on the same inputs, in English and in Czech: preklad's look-ups in both directions,
# mkpackage's packages byte for byte, the programs' messages, vysledky's tables of the sample class
# (and the Czech dialect), the classroom exam taken by keys; then paths past 260 characters, the
# gradebook on a PostgreSQL server, the installer for one user and for all, and screenshots of the
# three windows on Xvfb (docs/screenshots/windows-*.png).
# usage: wine-checks.sh WINDOWS_FOLDER LINUX_BUILD_DIR SOURCE_DIR WINDOWS_BUILD_DIR INSTALLER
# (the folder as scripts/windows writes it, with bin/; the Linux build with bin/preklad,
# vysledky, mkpackage and grabscreen; the Windows build with its test programs built)
folder="$(cd "$1" && pwd)"
linux="$(cd "$2" && pwd)"
root="$(cd "$3" && pwd)"
tests="$(cd "$4" && pwd)"
installer="$5"
source "$root/tests/cli/checks.sh" "$linux/bin" "$root/samples"
unset QT_QPA_PLATFORM
# A Wine prefix of the run's own; no installers of Wine's Mono and Gecko are offered.
# Nor are the Start-menu entries of the installer check copied into this machine's own menus.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Both sides in one language and collation at a time: Wine takes its locale from these.
in_locale() { # LOCALE
    export LC_ALL="$1" LANG="$1"
    tag="${1%%.*}"
}
in_locale en_US.UTF-8

named="$work/display"
# The screen of a small school monitor: every window must lie whole on it.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$named" 2>/dev/null &
server=$!
postgres_state="$work/postgres.state"
trap 'kill "$server" 2>/dev/null; wineserver -k 2>/dev/null
    [ -f "$postgres_state" ] && bash "$root/tests/vysledky/postgres.sh" stop "$postgres_state"
    rm -rf "$work"' EXIT
for _ in $(seq 100); do
    grep -q . "$named" && break
    sleep 0.1
done
export DISPLAY=":$(cat "$named")"
wineboot --init >/dev/null 2>&1

# winepath gives nothing for a path past 260 characters; Wine shows this machine's root as Z:.
windows() { printf 'Z:%s' "${1//\//\\}"; }
# Runs a Windows program of the folder with its output's line ends made Unix ones; its exit status
# is the program's.
on_wine() { # PROGRAM ARGS...
    local program="$1"
    shift
    wine "$folder/bin/$program.exe" "$@" 2>&1 | tr -d '\r'
    return "${PIPESTATUS[0]}"
}
same() { # NAME FILE FILE: the same bytes
    checks=$((checks + 1))
    if ! cmp -s "$2" "$3"; then
        echo "FAIL [$tag] $1: $2 and $3 differ"
        diff <(od -c "$2") <(od -c "$3") | head -5
        failures=$((failures + 1))
    fi
}
fail() { # TEXT
    echo "FAIL [$tag] $1"
    failures=$((failures + 1))
}
# The visible windows on the display, one name a line.
visible_windows() {
    local window
    for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        xdotool getwindowname "$window" 2>/dev/null
    done
}
# Ends a program started in the background and waits until its windows have gone.
close_program() { # PID
    kill "$1" 2>/dev/null
    wineserver -k 2>/dev/null
    { wait "$1"; } 2>/dev/null
    for _ in $(seq 50); do
        [ -z "$(visible_windows)" ] && return
        sleep 0.1
    done
}
wait_for_window() { # TITLE_PATTERN: whether one showed within 30 s
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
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
# Wine gives the test programs no console, so the console's code page is tried again in one.
(cd "$tests" && WINEPATH="$(windows "$folder/bin")" wine wineconsole cmd /c \
    "core_tests.exe --gtest_filter=Platform.TheConsole* >console.txt 2>&1")
checks=$((checks + 1))
tr -d '\r' <"$tests/console.txt" | grep -q '^\[       OK \] Platform.TheConsoleReadsUtf8WhileTheProgramRuns' ||
    fail "the console's code page in wineconsole: $(tr -d '\r' <"$tests/console.txt" | grep -E 'Failure|Expected|actual|SKIPPED' | head -3)"

dict="$samples/slovnik.txt"
# What both builds answer on the command line, in the locale set.
compare_outputs() {
    local row language text bank table
    for row in "en proj" "en risk" "en EARNED value" "en zzz" "en ch" "cs riz" "cs dosaz" "cs čas" "cs harmonogram"; do
        read -r language text <<<"$row"
        "$bin/preklad" --no-cache --from "$language" --lookup "$text" "$dict" >"$work/linux.txt" 2>&1
        on_wine preklad --no-cache --from "$language" --lookup "$text" "$(windows "$dict")" >"$work/wine.txt"
        same "preklad --from $language --lookup $text" "$work/linux.txt" "$work/wine.txt"
    done

    local packages="$work/$tag/packages"
    mkdir -p "$packages"
    for bank in otazky-cs.json zkouska-cs.json questions-en.json; do
        "$bin/mkpackage" --pictures "$samples/pictures" "$samples/$bank" "$packages/linux-$bank.dat" >/dev/null 2>&1
        on_wine mkpackage --pictures "$(windows "$samples/pictures")" "$(windows "$samples/$bank")" \
            "$(windows "$packages/wine-$bank.dat")" >/dev/null
        same "mkpackage $bank" "$packages/linux-$bank.dat" "$packages/wine-$bank.dat"
    done

    # The messages in the locale's language and in UTF-8, with the same exit status. The toolkit
    # takes -qmljsdebugger out of the arguments: the rest must still reach the program whole.
    local command
    for row in "mkpackage --forms x a.json b.dat" "vysledky --bogus" "vysledky --csv-dialect xx items" \
        "testrunner --form 300 zkouška.dat" \
        "testrunner -qmljsdebugger port:9 --progress zkouška-čeština.dat"; do
        read -ra command <<<"$row"
        (cd "$work" && "$bin/${command[0]}" "${command[@]:1}" >"$work/linux.txt" 2>&1
            echo "exit $?" >>"$work/linux.txt")
        (cd "$work" && on_wine "${command[0]}" "${command[@]:1}" >"$work/wine.txt"
            echo "exit $?" >>"$work/wine.txt")
        same "$row" "$work/linux.txt" "$work/wine.txt"
    done

    local package="$packages/linux-zkouska-cs.json.dat" dialect=rfc
    [ "$tag" = cs_CZ ] && dialect=cs
    "$bin/vysledky" --db "$work/$tag/linux.sqlite" --package "$package" import "$samples/vysledky" >/dev/null 2>&1
    on_wine vysledky --db "$(windows "$work/$tag/wine.sqlite")" --package "$(windows "$package")" \
        import "$(windows "$samples/vysledky")" >/dev/null
    for table in students items; do
        "$bin/vysledky" --db "$work/$tag/linux.sqlite" "$table" --csv-dialect "$dialect" \
            --csv "$work/linux-$table.csv" >/dev/null 2>&1
        on_wine vysledky --db "$(windows "$work/$tag/wine.sqlite")" "$table" --csv-dialect "$dialect" \
            --csv "$(windows "$work/wine-$table.csv")" >/dev/null
        same "vysledky $table --csv-dialect $dialect" "$work/linux-$table.csv" "$work/wine-$table.csv"
    done
}

# The sample classroom exam, form 0, taken by keys alone (Enter starts it; each answer a digit,
# then Enter), once by each build, each in a folder of its own; RESULT.DAT appears in that folder.
# A digit the program never takes leaves a question unanswered, where Enter does nothing, so the
# exam is one question short at the end: the driver then answers on until it ends, and counts.
# Under Wine the keys Wine received from the X server are logged too: the check then says whether
# the lost keys were lost before Wine or inside it and the program.
exam_package="$work/exam.dat"
take_exam() { # FOLDER COMMAND...
    local into="$1"
    shift
    mkdir -p "$into"
    cp "$samples"/pictures/* "$into/"
    cp "$exam_package" "$into/zkouska-cs.dat"
    (cd "$into" && WINEDEBUG=+key exec "$@" --form 0 zkouska-cs.dat >/dev/null 2>"$into/keys.log") &
    local program=$! window=""
    wait_for_window '^Pruvex$'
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
    local p digits=0 returns=3
    for p in $(seq 0 49); do
        xdotool key $(((p + p / 4) % 4 + 1))
        sleep 0.2
        xdotool key Return
        sleep 0.3
        digits=$((digits + 1)) returns=$((returns + 1))
    done
    local extra=0
    while [ "$extra" -lt 10 ]; do
        for _ in $(seq 30); do
            [ -s "$into/RESULT.DAT" ] && break 2
            sleep 0.1
        done
        xdotool key 1
        sleep 0.2
        xdotool key Return
        extra=$((extra + 1)) digits=$((digits + 1)) returns=$((returns + 1))
    done
    sleep 1
    close_program "$program"
    echo "$extra $digits $returns" >"$into/keys.txt"
}
# What the sitting says of its keys: the questions left without an answer, and under Wine how many
# of the keys sent Wine received.
exam_keys() { # FOLDER SIDE
    local extra digits returns
    read -r extra digits returns <"$1/keys.txt"
    [ "$extra" -eq 0 ] && return
    local line="$2 sitting [$tag]: $extra of 50 answers were not taken (the exam ended after $extra more)"
    if [ "$2" = Wine ]; then
        local got_digits got_returns
        got_digits="$(tr -d '\r' <"$1/keys.log" | grep -cE 'KeyPress : keysym=3[1-4] ')"
        got_returns="$(tr -d '\r' <"$1/keys.log" | grep -cE 'KeyPress : keysym=ff0d ')"
        line+="; Wine received $got_digits of $digits digits and $got_returns of $returns Enter keys"
        if [ "$got_digits" -eq "$digits" ] && [ "$got_returns" -eq "$returns" ]; then
            line+=": every key reached Wine, so they were lost inside Wine or the program"
        else
            line+=": $((digits - got_digits + returns - got_returns)) keys never reached Wine"
        fi
    fi
    echo "$line"
}
# Both results as the teacher's reader decodes them: every field but the minutes, which differ
# from run to run, and the date, which is compared on its own, must agree.
exam_tables() { # FOLDER
    "$bin/vysledky" --db "$1/read.sqlite" --package "$exam_package" import "$1/RESULT.DAT" >/dev/null 2>&1
    "$bin/vysledky" --db "$1/read.sqlite" students --csv - 2>/dev/null | cut -d, -f2,3,6- | tr -d '\r'
    "$bin/vysledky" --db "$1/read.sqlite" items --csv - 2>/dev/null | tr -d '\r'
}
exam_date() { # FOLDER
    "$bin/vysledky" --db "$1/read.sqlite" students --csv - 2>/dev/null | tail -1 | cut -d, -f4
}
# On a busy machine Wine's window may miss keys; such a sitting is taken once more.
sit_exam() { # FOLDER SIDE COMMAND...
    local into="$1" side="$2"
    shift 2
    take_exam "$into" "$@"
    exam_keys "$into" "$side"
    if ! [ -s "$into/RESULT.DAT" ] || [ "$(cut -d' ' -f1 "$into/keys.txt")" -ne 0 ]; then
        rm -rf "$into"
        take_exam "$into" "$@"
        exam_keys "$into" "$side"
    fi
}
compare_exam() {
    local exam="$work/$tag/exam"
    sit_exam "$exam/linux" Linux env QT_QPA_PLATFORM=xcb "$bin/testrunner"
    sit_exam "$exam/wine" Wine wine "$folder/bin/testrunner.exe"
    check "[$tag] classroom exam under Wine writes RESULT.DAT" 0 "" test -s "$exam/wine/RESULT.DAT"
    exam_tables "$exam/linux" >"$exam/linux.txt"
    exam_tables "$exam/wine" >"$exam/wine.txt"
    check "[$tag] the exam's answers were read" 0 "" grep -q "^zkouska-cs.dat,.*,50,,$" "$exam/linux.txt"
    same "RESULT.DAT of the classroom exam, decoded" "$exam/linux.txt" "$exam/wine.txt"
    # Windows' short date of the locale: in Czech day.month.year, with or without leading zeros
    # and spaces (Wine writes 18. 12. 2026, as newer Windows does).
    local date
    date="$(exam_date "$exam/wine")"
    if [ "$tag" = cs_CZ ]; then
        local czech="^0?$(date +%-d)\\. ?0?$(date +%-m)\\. ?$(date +%Y)$"
        grep -qE "$czech" <<<"$date" || fail "the exam's date under Wine is '$date', not the Czech short date"
    else
        [ "$date" = "$(exam_date "$exam/linux")" ] ||
            fail "the exam's date under Wine is '$date', on Linux '$(exam_date "$exam/linux")'"
    fi
}

for locale in en_US.UTF-8 cs_CZ.UTF-8; do
    in_locale "$locale"
    compare_outputs
    cp "$work/$tag/packages/linux-zkouska-cs.json.dat" "$exam_package"
    compare_exam
done
in_locale en_US.UTF-8
package="$exam_package"

# Paths past Windows' old limit of 260 characters: the one writer (mkpackage's package), the
# package reader and the folder walk (vysledky's import) and preklad's index folder.
long="$work/long"
for _ in 1 2 3 4 5 6; do
    long+="/Žluťoučký kůň úpěl ďábelské ódy ve třídě 3.A"
done
mkdir -p "$long"
cp -r "$samples/vysledky" "$long/vysledky"
checks=$((checks + 1))
[ "$(windows "$long/vysledky/bartos.dat" | wc -m)" -gt 300 ] || fail "the long path is not past 300 characters"
"$bin/mkpackage" --pictures "$samples/pictures" "$samples/zkouska-cs.json" "$work/long-linux.dat" >/dev/null 2>&1
on_wine mkpackage --pictures "$(windows "$samples/pictures")" "$(windows "$samples/zkouska-cs.json")" \
    "$(windows "$long/zkouška.dat")" >"$work/wine.txt"
same "mkpackage into a long path" "$work/long-linux.dat" "$long/zkouška.dat"
on_wine mkpackage --pictures "$(windows "$samples/pictures")" "$(windows "$samples/zkouska-cs.json")" \
    "$(windows "$long/zkouška.dat")" >"$work/wine.txt"
same "mkpackage over a package at a long path" "$work/long-linux.dat" "$long/zkouška.dat"
"$bin/vysledky" --db "$work/long-linux.sqlite" --package "$package" import "$samples/vysledky" >/dev/null 2>&1
on_wine vysledky --db "$(windows "$long/vysledky.sqlite")" --package "$(windows "$long/zkouška.dat")" \
    import "$(windows "$long/vysledky")" >/dev/null
"$bin/vysledky" --db "$work/long-linux.sqlite" students --csv "$work/linux-long.csv" >/dev/null 2>&1
on_wine vysledky --db "$(windows "$long/vysledky.sqlite")" students --csv "$(windows "$long/students.csv")" >/dev/null
same "vysledky import from a folder at a long path" "$work/linux-long.csv" "$long/students.csv"
"$bin/preklad" --from en --lookup proj "$dict" >"$work/linux.txt" 2>&1
# Wine sets %LOCALAPPDATA% itself in every program it starts, but keeps what cmd sets.
for _ in 1 2; do # the index written, then read
    wine cmd /c "set LOCALAPPDATA=$(windows "$long")&& $(windows "$folder/bin/preklad.exe") --from en --lookup proj $(windows "$dict")" 2>&1 |
        tr -d '\r' >"$work/wine.txt"
    same "preklad with its index folder at a long path" "$work/linux.txt" "$work/wine.txt"
done
checks=$((checks + 1))
ls "$long/preklad/"* >/dev/null 2>&1 || fail "preklad wrote no index under the long %LOCALAPPDATA%"

# The shared gradebook: both builds import the sample class into a PostgreSQL server on this
# machine's loopback and read it back; the tables and their columns agree.
postgres_check() {
    local port=$((20000 + RANDOM % 20000))
    if ! PORT="$port" bash "$root/tests/vysledky/postgres.sh" start "$postgres_state" >/dev/null; then
        fail "no PostgreSQL server for the gradebook check"
        return
    fi
    local socket pgbin
    socket="$(cat "$postgres_state")"
    pgbin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)"
    local side
    for side in linux wine; do
        "$pgbin/createdb" -h "$socket" -p "$port" -U vysledky "$side"
    done
    local at="postgresql://vysledky@127.0.0.1:$port"
    "$bin/vysledky" --db "$at/linux" --package "$package" import "$samples/vysledky" >/dev/null 2>&1
    on_wine vysledky --db "$at/wine" --package "$(windows "$package")" import "$(windows "$samples/vysledky")" >"$work/wine.txt"
    checks=$((checks + 1))
    grep -q . "$work/wine.txt" && grep -qi "driver\|ovladač" "$work/wine.txt" &&
        fail "vysledky under Wine has no PostgreSQL driver: $(head -1 "$work/wine.txt")"
    local table
    for table in students items; do
        "$bin/vysledky" --db "$at/linux" "$table" --csv "$work/linux-$table.csv" >/dev/null 2>&1
        on_wine vysledky --db "$at/wine" "$table" --csv "$(windows "$work/wine-$table.csv")" >/dev/null
        same "vysledky $table on PostgreSQL" "$work/linux-$table.csv" "$work/wine-$table.csv"
    done
    for side in linux wine; do
        "$pgbin/pg_dump" -h "$socket" -p "$port" -U vysledky --schema-only --no-owner "$side" |
            grep -vE '^--|^$|^\\(un)?restrict ' >"$work/schema-$side.sql"
    done
    same "the gradebook's tables on PostgreSQL" "$work/schema-linux.sql" "$work/schema-wine.sql"
    checks=$((checks + 1))
    grep -q "CREATE TABLE" "$work/schema-wine.sql" || fail "the Windows build made no tables on PostgreSQL"
    bash "$root/tests/vysledky/postgres.sh" stop "$postgres_state"
}
postgres_check

# The installer for the user alone and for all users, silent, then its uninstaller: afterwards the
# prefix holds the files it held before, and no uninstall entry is left.
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\pmprep'
prefix_files() {
    # Windows' own folder and the temporary ones, where the uninstaller's copy of itself waits
    # for the next start of Windows to be removed, aside.
    (cd "$WINEPREFIX/drive_c" && find . -path './windows' -prune -o -path './users/*/Temp' -prune \
        -o -path '*/AppData/Local/Temp' -prune -o -print | sort)
}
registry_value() { # HIVE NAME
    wine reg query "$1\\$uninstall_key" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_SZ *//p"
}
installer_check() { # MODE HIVE EXPECTED_FOLDER_PATTERN START_MENU_FOLDER
    local mode="$1" hive="$2" pattern="$3" menu="$4"
    prefix_files >"$work/before.txt"
    wine "$installer" /S "/$mode" >/dev/null 2>&1
    wineserver -w
    local location
    location="$(registry_value "$hive" InstallLocation)"
    checks=$((checks + 1))
    if ! grep -qE "$pattern" <<<"$location"; then
        fail "installer /$mode: installed into '$location' (registry $hive)"
        return
    fi
    local installed
    installed="$(winepath -u "$location" 2>/dev/null)"
    checks=$((checks + 1))
    local entries
    entries="$(LC_ALL=C ls "$WINEPREFIX/drive_c/$menu/pmprep" 2>/dev/null | tr '\n' ' ')"
    [ "$entries" = "Prověrka znalostí.lnk Překlad výrazů.lnk Výsledky školních zkoušek.lnk " ] ||
        fail "installer /$mode: Start-menu entries in $menu: '$entries'"
    "$bin/preklad" --no-cache --from en --lookup proj "$dict" >"$work/linux.txt" 2>&1
    # Without the index cache: that is the user's, which no uninstaller removes.
    wine "$installed/bin/preklad.exe" --no-cache --from en --lookup proj 2>&1 | tr -d '\r' >"$work/wine.txt"
    same "installed (/$mode) preklad finds its dictionary" "$work/linux.txt" "$work/wine.txt"
    prefix_files >"$work/installed.txt"
    comm -13 "$work/before.txt" "$work/installed.txt" >"$work/added-$mode.txt"
    echo "installer /$mode: $(wc -l <"$work/added-$mode.txt") files and folders added under $location"
    local uninstall
    uninstall="$(registry_value "$hive" UninstallString)"
    # "C:\...\uninstall.exe" /MODE, as Windows' list of programs starts it.
    local program="${uninstall#\"}" switches=()
    program="${program%%\"*}"
    read -ra switches <<<"${uninstall##*\"}"
    wine "$program" /S "${switches[@]}" >/dev/null 2>&1
    wineserver -w
    prefix_files >"$work/after.txt"
    checks=$((checks + 1))
    if ! cmp -s "$work/before.txt" "$work/after.txt"; then
        fail "uninstaller after /$mode: the prefix differs from before the install:"
        diff "$work/before.txt" "$work/after.txt" | head -10
    fi
    checks=$((checks + 1))
    [ -z "$(registry_value "$hive" DisplayName)" ] || fail "uninstaller after /$mode left its entry in $hive"
}
installer_check CurrentUser HKCU "^C:\\\\users\\\\[^\\\\]+\\\\AppData\\\\Local\\\\Programs\\\\pmprep$" \
    "users/${USER:-$(id -un)}/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
installer_check AllUsers HKLM "^C:\\\\Program Files\\\\pmprep$" \
    "ProgramData/Microsoft/Windows/Start Menu/Programs"

# Each window on the samples, once it shows, grabbed whole from the display; no window of an
# earlier check is left behind it.
shoot() { # NAME TITLE PROGRAM ARGS...
    local name="$1" title="$2"
    shift 2
    local left
    left="$(visible_windows | tr '\n' ' ')"
    checks=$((checks + 1))
    [ -z "$left" ] || fail "windows left on the screen before the $name screenshot: $left"
    (cd "$work/shots" && exec wine "$folder/bin/$1.exe" "${@:2}" >/dev/null 2>&1) 2>/dev/null &
    local program=$!
    local shown=1
    wait_for_window "$title" && shown=0
    sleep 2
    checks=$((checks + 1))
    if [ "$shown" -ne 0 ] || ! "$bin/grabscreen" "$root/docs/screenshots/windows-$name.png"; then
        fail "window $name: not shown or not grabbed"
    fi
    # Every window whole on the 1280×900 screen.
    local window x y width height
    for window in $(xdotool search --onlyvisible --name "$title" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        x="$X" y="$Y" width="$WIDTH" height="$HEIGHT"
        checks=$((checks + 1))
        [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1280 ] && [ $((y + height)) -le 900 ] ||
            fail "window $name (${width}x$height at $x,$y) reaches past the 1280×900 screen"
    done
    close_program "$program"
}
mkdir -p "$work/shots"
cp "$samples"/pictures/* "$work/shots/"
cp "$package" "$work/shots/zkouska-cs.dat"
shoot testrunner "Pruvex" testrunner zkouska-cs.dat
shoot preklad "Form1" preklad "$(windows "$dict")"
shoot vysledky "Výsledky" vysledky --db "$(windows "$work/en_US/wine.sqlite")"

# Started from the Start menu the exam has no package and asks for one: that dialog, which the
# exam's own flow does not have, speaks the system's language.
for row in "en_US.UTF-8 Choose a test package" "cs_CZ.UTF-8 Vyberte testový balík"; do
    read -r locale caption <<<"$row"
    in_locale "$locale"
    (cd "$work/shots" && exec wine "$folder/bin/testrunner.exe" >/dev/null 2>&1) 2>/dev/null &
    program=$!
    checks=$((checks + 1))
    wait_for_window "^$caption$" || fail "no package dialog '$caption'; windows: $(visible_windows | tr '\n' ' ')"
    close_program "$program"
done

finish
