#!/usr/bin/env bash
# testrunner --progress and --practice on the command line: the table, its language, the exit
# codes, and that TEST.DAT is only read.
# usage: progress_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"
bin="$(cd "$bin" && pwd)"

printf 'Test vykonán dne: 1.12.2026\r\nPoměry správných odpovědí - po oblastech\r\n%s\r\n%s\r\n\r\n%s\r\n%s\r\n%s\r\n%s\r\n' \
    'Kapitola 1-3: 80%' 'Kapitola 4: 50%' 'Test vykonán dne: 8.12.2026' \
    'Kapitola 1-3: 90%' 'Kapitola 4: 60%' 'smetí' >"$work/TEST.DAT"
before="$(sha256sum <"$work/TEST.DAT")"
run() { env -u DISPLAY QT_QPA_PLATFORM= "$bin/testrunner" "$@"; }

check "table header" 0 "^Pokus +Datum +1-3 +4 +Průměr oblastí$" run --progress "$work/TEST.DAT"
check "first attempt" 0 "^ +1  2026-12-01 +80 +50 +65$" run --progress "$work/TEST.DAT"
check "weakest area" 0 "^  Kapitola 4 \(oblast 2\): 60 % \(\+10 bodů oproti předchozímu pokusu\)$" \
    run --progress "$work/TEST.DAT"
check "unread line" 0 "řádek 9 nelze přečíst: smetí" run --progress "$work/TEST.DAT"
check "default file" 0 "^Zprávy o testech v souboru TEST.DAT: 2$" \
    bash -c 'cd "$1" && shift && env -u DISPLAY QT_QPA_PLATFORM= "$@" --progress' _ "$work" "$bin/testrunner"
checks=$((checks + 1))
if [ "$(sha256sum <"$work/TEST.DAT")" != "$before" ]; then
    echo "FAIL --progress changed TEST.DAT"
    failures=$((failures + 1))
fi

printf 'Test taken on: 12/15/26\r\nShare of correct answers - by area\r\nChapter Planning: 40%%\r\n' >"$work/en.dat"
check "english reports, english table" 0 "^Attempt +Date +Planning +Average of the areas$" \
    run --progress "$work/en.dat"
: >"$work/empty.dat"
check "no reports" 0 "empty.dat holds no test report" run --progress "$work/empty.dat"
check "missing file" 1 "^testrunner: .*missing\.dat: File not found$" run --progress "$work/missing.dat"

check "practice areas" 2 "--practice takes area numbers" "$bin/testrunner" --practice 0,11 p.dat
check "practice limit" 2 "--limit takes a number of questions from 1 to 200" \
    "$bin/testrunner" --practice 3 --limit 0 p.dat
check "progress and practice" 2 "exclude each other" "$bin/testrunner" --progress --practice 3
check "help names them" 0 "--practice <AREAS>" run --help

finish
