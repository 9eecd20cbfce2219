#!/usr/bin/env bash
# testrunner --progress and --practice on the command line: the table, its language, the exit
# codes, that TEST.DAT is only read and that its texts cannot command the terminal; every check
# under a Czech and a neutral locale.
# usage: progress_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"
bin="$(cd "$bin" && pwd)"

printf 'Test vykonán dne: 1.12.2026\r\nPoměry správných odpovědí - po oblastech\r\n%s\r\n%s\r\n\r\n%s\r\n%s\r\n%s\r\n%s\r\n' \
    'Kapitola 1-3: 80%' 'Kapitola 4: 50%' 'Test vykonán dne: 8.12.2026' \
    'Kapitola 1-3: 90%' 'Kapitola 4: 60%' 'smetí' >"$work/TEST.DAT"
before="$(sha256sum <"$work/TEST.DAT")"
run() { env -u DISPLAY QT_QPA_PLATFORM= "$bin/testrunner" "$@"; }
printf 'Test taken on: 12/15/26\r\nShare of correct answers - by area\r\nChapter Planning: 40%%\r\n' >"$work/en.dat"
: >"$work/empty.dat"
# A file crafted to command the terminal, and a line of 50 MB.
printf 'Test taken on: 12/15/26\r\nChapter 4: 40%%\r\n\033]0;title\007\033[2J\r\n' >"$work/hostile.dat"
head -c 52428800 /dev/zero | tr '\0' 9 >>"$work/hostile.dat"
printf '\r\n' >>"$work/hostile.dat"
# 20,015 reports: the latest are shown, the older counted, the lines numbered as in the file.
for i in $(seq 20015); do
    printf 'Test taken on: 12/15/26\r\nChapter 4: %d%%\r\n\r\n' $((i % 100))
done >"$work/many.dat"
printf 'junk\r\n' >>"$work/many.dat"

for locale in cs_CZ.UTF-8 C.UTF-8; do
    export LANG="$locale" LC_ALL="$locale"
    check "table header ($locale)" 0 "^Pokus +Datum +1-3 +4 +Průměr oblastí$" run --progress "$work/TEST.DAT"
    check "first attempt ($locale)" 0 "^ +1  2026-12-01 +80 +50 +65$" run --progress "$work/TEST.DAT"
    check "trend with a point ($locale)" 0 "^Trend průměru: \+10\.0 bodu na pokus$" \
        run --progress "$work/TEST.DAT"
    check "weakest area ($locale)" 0 "^  Kapitola 4 \(oblast 2\): 60 % \(\+10 bodů oproti předchozímu pokusu\)$" \
        run --progress "$work/TEST.DAT"
    check "unread line ($locale)" 0 "řádek 9 nelze přečíst: smetí" run --progress "$work/TEST.DAT"
    check "default file ($locale)" 0 "^Zprávy o testech v souboru TEST.DAT: 2$" \
        bash -c 'cd "$1" && shift && env -u DISPLAY QT_QPA_PLATFORM= "$@" --progress' _ "$work" "$bin/testrunner"
    check "english reports, english table ($locale)" 0 "^Attempt +Date +Planning +Average of the areas$" \
        run --progress "$work/en.dat"
    check "phase areas named as phases ($locale)" 0 "^  Phase Planning \(area 3\): 40 %" \
        run --progress "$work/en.dat"
    check "no reports ($locale)" 0 "empty.dat holds no test report" run --progress "$work/empty.dat"
    check "missing file ($locale)" 1 "^testrunner: .*missing\.dat: File not found$" run --progress "$work/missing.dat"
    check "terminal commands escaped ($locale)" 0 '^  line 3 cannot be read: \\x1b\]0;title\\x07\\x1b\[2J$' \
        run --progress "$work/hostile.dat"
    check "a long line by its head and length ($locale)" 0 \
        "^  line 4 cannot be read: 9{60}… \(the line has 52428800 bytes\)$" run --progress "$work/hostile.dat"
    check "reports counted as a whole ($locale)" 0 \
        "^Test reports in many.dat: 20015; the latest 10000 read, 10015 older ones left out\.$" \
        bash -c 'cd "$1" && shift && env -u DISPLAY QT_QPA_PLATFORM= "$@" --progress many.dat' _ "$work" "$bin/testrunner"
    check "attempts numbered as in the file ($locale)" 0 "^ +20015  2026-12-15 +15 +15$" \
        run --progress "$work/many.dat"
    check "lines numbered as in the file ($locale)" 0 "^  line 60046 cannot be read: junk$" \
        run --progress "$work/many.dat"

    check "practice areas ($locale)" 2 "--practice takes area numbers" "$bin/testrunner" --practice 0,11 p.dat
    check "practice limit ($locale)" 2 "--limit takes a number of questions from 1 to 200" \
        "$bin/testrunner" --practice 3 --limit 0 p.dat
    check "progress and practice ($locale)" 2 "exclude each other" "$bin/testrunner" --progress --practice 3
    check "help names them ($locale)" 0 "--practice <AREAS>" run --help
done
checks=$((checks + 1))
if [ "$(sha256sum <"$work/TEST.DAT")" != "$before" ]; then
    echo "FAIL --progress changed TEST.DAT"
    failures=$((failures + 1))
fi

finish
