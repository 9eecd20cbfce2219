#!/usr/bin/env bash
# Command-line behaviour of preklad: look-ups, start-up errors with their exit codes, and the
# window's caption and place on an X display. Given a LOCALE, only the checks that depend on it,
# in it (so that the locales run side by side); else every other check.
# usage: preklad_test.sh BIN_DIR SAMPLES_SOURCE_DIR [LOCALE]
source "$(dirname "$0")/checks.sh"
dict="$samples/slovnik.txt"
locale="${3:-}"

# Everything that reads or prints a number or compares texts, in the locale of the people the
# program is for and in the plain one. Collation follows the locale: "ch" is a letter after "h"
# in Czech.
# The words in the program's language: English for English users, else its own Czech.
say() { if [ "$LC_ALL" = en_US.UTF-8 ]; then echo "$1"; else echo "$2"; fi; }

checks_in() { # LOCALE
    export LC_ALL="$1" LANG="$1"
    local end
    end="$(say "The program will end" "Program bude ukončen")"
    local here="$work/$1"
    mkdir -p "$here"
    # Indexes of the dictionaries go to the test's own folder, not the user's cache.
    export XDG_CACHE_HOME="$here/cache"
    check "$LC_ALL: lookup" 0 "^Czech: kalendář projektu$" "$bin/preklad" --lookup proj "$dict"
    check "$LC_ALL: lookup by document" 0 "^English: Cost baseline$" "$bin/preklad" --document evm --lookup cost "$dict"
    check "$LC_ALL: missing dictionary" 1 "^$(say "The DLL library was not found" "Nenalezena knihovna DLL")\. $end$" "$bin/preklad" --lookup x "$here/none.dll"
    check "$LC_ALL: folder as dictionary" 1 "^$(say "The DLL library was not found" "Nenalezena knihovna DLL")\. $end$" "$bin/preklad" --lookup x "$here"
    printf 'Risk;uncertain event;riziko;1\r\n' >"$here/small.dll"
    check "$LC_ALL: empty document" 1 "^$(say "List index out of bounds \(-1\)" "Index seznamu mimo rozsah \(-1\)")$" "$bin/preklad" --document Construction --lookup x "$here/small.dll"
    check "$LC_ALL: empty document said" 1 "^preklad: $(say "the dictionary has no term in the chosen document" "slovník nemá ve zvoleném dokumentu žádný výraz")" "$bin/preklad" --document Construction --lookup x "$here/small.dll"
    check "$LC_ALL: unknown document" 2 "^preklad: $(say "unknown document" "neznámý dokument") nothing$" "$bin/preklad" --document nothing --lookup x "$dict"
    printf 'Plan;a plan;plán;1\n' >"$here/utf8.dll"
    check "$LC_ALL: utf-8 dictionary" 0 "^Czech: plán$" "$bin/preklad" --encoding UTF-8 --lookup p "$here/utf8.dll"
    check "$LC_ALL: preklad help" 0 "--lookup.*$(say "Look TEXT up" "Vyhledá TEXT")" "$bin/preklad" --help
    check "$LC_ALL: preklad version" 0 "^preklad [0-9]" env -u DISPLAY QT_QPA_PLATFORM= "$bin/preklad" --version

    # A wrong encoding is told as such, never as a missing file.
    check "$LC_ALL: unknown encoding" 1 "^$(say "Unknown encoding of the dictionary" "Neznámé kódování slovníku"): nope\. $end$" \
        "$bin/preklad" --encoding nope --lookup x "$dict"
    for encoding in UTF-16 ibm-037 BOCU-1; do
        check "$LC_ALL: unusable encoding $encoding" 1 \
            "^$(say "The encoding $encoding cannot be used for the dictionary" "Kódování $encoding nelze pro slovník použít")" \
            "$bin/preklad" --encoding "$encoding" --lookup x "$dict"
    done

    # What is not a regular file is refused at once, with its name; nothing waits for a writer.
    mkfifo "$here/fifo.dll"
    check "$LC_ALL: fifo" 1 "^$here/fifo\.dll: $(say "not a regular file, no dictionary can be read from it" "není obyčejný soubor, slovník z něj nelze číst")\. $end$" \
        timeout 20 "$bin/preklad" --lookup x "$here/fifo.dll"
    check "$LC_ALL: endless device" 1 "^/dev/zero: $(say "not a regular file" "není obyčejný soubor")" timeout 20 "$bin/preklad" --lookup x /dev/zero
    truncate -s 2G "$here/huge.dll"
    check "$LC_ALL: file too big" 1 "^$here/huge\.dll: $(say "the dictionary is too big \(it must be smaller than 2 GiB\)" "slovník je příliš velký \(musí být menší než 2 GiB\)")\. $end$" \
        timeout 20 "$bin/preklad" --lookup x "$here/huge.dll"
    # The largest file allowed, of NUL bytes only: its text ends at the first byte, so nothing
    # more is read or held.
    truncate -s $((2 * 1024 * 1024 * 1024 - 1)) "$here/nul.dll"
    local limit=""
    [ -z "${ASAN_OPTIONS:-}" ] && limit="ulimit -v 400000 && "
    local empty
    empty="^preklad: $(say "the dictionary has no term in the chosen document \(its text ends at its first NUL byte" "slovník nemá ve zvoleném dokumentu žádný výraz \(jeho text končí prvním bajtem NUL")"
    for cache in --no-cache ""; do
        check "$LC_ALL: a file of NUL bytes $cache" 1 "$empty" \
            timeout 20 bash -c "$limit\"\$0\" $cache --lookup a \"\$1\"" "$bin/preklad" "$here/nul.dll"
    done

    # More lines than the memory allowed holds: a clear error, not an abort. AddressSanitizer
    # reserves more address space than any such limit.
    if [ -z "${ASAN_OPTIONS:-}" ]; then
        yes 1 | head -c 64M >"$here/short-lines.dll"
        check "$LC_ALL: memory limit still looks up" 0 "^English: Project calendar$" \
            bash -c 'ulimit -v 400000 && "$0" --lookup proj "$1"' "$bin/preklad" "$dict"
        check "$LC_ALL: too little memory" 1 "short-lines\.dll: $(say "not enough memory to load the dictionary" "na načtení slovníku nestačí paměť")\. $end$" \
            bash -c 'ulimit -v 400000 && "$0" --lookup x "$1"' "$bin/preklad" "$here/short-lines.dll"
    fi

    # Czech to English, search, suggestions.
    check "$LC_ALL: lookup from Czech" 0 "^English: Risk$" "$bin/preklad" --from cs --lookup RIZ "$dict"
    check "$LC_ALL: lookup from Czech, three lines" 0 "^Czech: riziko$" "$bin/preklad" --from cs --lookup riz "$dict"
    check "$LC_ALL: lookup from Czech by document" 0 "^Czech: dosažená hodnota$" "$bin/preklad" --from cs --document EVM --lookup dosaz "$dict"
    check "$LC_ALL: unknown language" 2 "$(say "--from takes en or cs, not de" "--from přijímá en nebo cs, ne de")" "$bin/preklad" --from de --lookup x "$dict"
    check "$LC_ALL: search" 0 "^Earned value;dosažená hodnota$" "$bin/preklad" --search "EARNED value" "$dict"
    check "$LC_ALL: search terms first" 0 "^Earned value management;řízení dosažené hodnoty
    Earned value;dosažená hodnota
    Apportioned effort;" "$bin/preklad" --search "earned value" --document evm "$dict"
    check "$LC_ALL: search folds accents" 0 "^Earned value;dosažená hodnota$" "$bin/preklad" --search "DOSAZENA" "$dict"
    check "$LC_ALL: search finds nothing" 1 "^$" "$bin/preklad" --search "no such words" "$dict"
    check "$LC_ALL: suggest" 0 "^Project$" "$bin/preklad" --suggest projetc "$dict"
    check "$LC_ALL: suggest from Czech" 0 "^harmonogram milníků$" "$bin/preklad" --from cs --suggest harmongram "$dict"
    check "$LC_ALL: no suggestion while a term begins with the text" 1 "^$" "$bin/preklad" --suggest proj "$dict"
    check "$LC_ALL: one task at a time" 2 "$(say "choose one of" "zvolte jen jedno z")" "$bin/preklad" --lookup x --search y "$dict"

    # The index: written on the first look-up, used on the second, rebuilt when damaged, skipped with
    # --no-cache, and no obstacle when it cannot be written.
    cp "$dict" "$here/indexed.dll"
    index() { ls "$XDG_CACHE_HOME"/preklad/indexed.dll-*.en.index 2>/dev/null || return 1; }
    check "$LC_ALL: no-cache writes no index" 0 "^Czech: kalendář projektu$" "$bin/preklad" --no-cache --lookup proj "$here/indexed.dll"
    check "$LC_ALL: no index yet" 1 "^$" index
    check "$LC_ALL: first look-up" 0 "^Czech: kalendář projektu$" "$bin/preklad" --lookup proj "$here/indexed.dll"
    check "$LC_ALL: index written" 0 "\.en\.index$" index
    check "$LC_ALL: look-up from the index" 0 "^Czech: kalendář projektu$" "$bin/preklad" --lookup proj "$here/indexed.dll"
    head -c 5000 /dev/urandom >"$(index)"
    check "$LC_ALL: corrupt index" 0 "^Czech: kalendář projektu$" "$bin/preklad" --lookup proj "$here/indexed.dll"
    check "$LC_ALL: corrupt index rebuilt" 0 "^[1-9][0-9]{4,}$" stat -c %s "$(index)"
    printf 'Proj;a new line;nov\xfd;1\r\n' >>"$here/indexed.dll"
    check "$LC_ALL: changed dictionary" 0 "^Czech: nový$" "$bin/preklad" --lookup proj "$here/indexed.dll"
    check "$LC_ALL: cache folder that is a file" 0 "^Czech: kalendář projektu$" env XDG_CACHE_HOME=/dev/null "$bin/preklad" --lookup proj "$dict"


    local after_h="Identify risks"
    [ "$1" = cs_CZ.UTF-8 ] && after_h="Change control board"
    check "$LC_ALL: collation of the locale" 0 "^English: $after_h$" "$bin/preklad" --lookup hz "$dict"
    # A term that begins with the text, accents and case folded away, wherever it sorts: nothing
    # while the nearest term begins with it, else the terms that do ("c" sorts before "ch" in
    # Czech, "č" and "ř" after every "c" and "r").
    if [ "$1" = cs_CZ.UTF-8 ]; then
        check "$LC_ALL: a folded term the nearest is not" 0 "^Benchmarking$" "$bin/preklad" --suggest Benc "$dict"
    else
        check "$LC_ALL: no suggestion while the nearest term begins with the text" 1 "^$" "$bin/preklad" --suggest Benc "$dict"
    fi
    check "$LC_ALL: a Czech term typed without accents" 0 "^časová rezerva$" "$bin/preklad" --from cs --suggest cas "$dict"
    check "$LC_ALL: a Czech phrase typed without accents" 0 "^řízení změn$" "$bin/preklad" --from cs --suggest "rizeni zmen" "$dict"
    check "$LC_ALL: no suggestion while the nearest Czech term begins with the text" 1 "^$" "$bin/preklad" --from cs --suggest "časová" "$dict"
    # Dictionary text is outside input: control characters reach the terminal escaped.
    printf 'Bad\033[31mterm;def\007x;zl\xfd;1\r\n' >"$here/escapes.dll"
    check "$LC_ALL: control characters escaped" 0 "^English: Bad\\\\x1b\[31mterm$" "$bin/preklad" --lookup b "$here/escapes.dll"
    check "$LC_ALL: control characters escaped in the search" 0 "^Bad\\\\x1b\[31mterm;zlý$" "$bin/preklad" --search def "$here/escapes.dll"
    # Where the index cannot be stored, the reason is said once.
    check "$LC_ALL: index not stored, said once" 0 "^1$" bash -c 'XDG_CACHE_HOME=/dev/null "$0" --lookup proj "$1" 2>&1 >/dev/null | grep -c "^preklad: $2"' \
        "$bin/preklad" "$dict" "$(say "The index folder /dev/null/preklad cannot be used: " "Složku indexů /dev/null/preklad nelze použít: ")"
}

if [ -n "$locale" ]; then
    checks_in "$locale"
    finish
    exit
fi
export LC_ALL=C.UTF-8 LANG=C.UTF-8 XDG_CACHE_HOME="$work/cache"

# Usage errors, help and the version need no display; a window that cannot open says so.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=)
check "unknown option without a display" 2 "^preklad: (Unknown option|Neznámá volba) 'bogus'\.$" "${nodisplay[@]}" "$bin/preklad" --bogus
check "help without a display" 0 "--lookup" "${nodisplay[@]}" "$bin/preklad" --help
check "version without a display" 0 "^preklad [0-9]" "${nodisplay[@]}" "$bin/preklad" --version
check "lookup without a display" 0 "^Czech: kalendář projektu$" "${nodisplay[@]}" XDG_CACHE_HOME="$work/cache" "$bin/preklad" --lookup proj "$dict"
check "no window without a display" 1 "^preklad: okno se nemůže otevřít \(je k dispozici obrazovka\?\): " \
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$bin/preklad" "$dict"

# One definition of 64 MiB: the memory a look-up or a search takes holds that line once, not
# several copies of it (a limit of 156 MiB; the program itself takes about 90).
if [ -z "${ASAN_OPTIONS:-}" ]; then
    {
        printf 'Huge;'
        head -c 64M /dev/zero | tr '\0' 'w'
        printf ' xxword;obrovsk\xfd;1\r\nSmall;short;mal\xfd;1\r\n'
    } >"$work/huge.dll"
    for task in "--lookup small" "--lookup huge" "--search xxword" "--no-cache --search xxword"; do
        check "one long line, $task" 0 "^(Czech: mal|Czech: obrovsk|Huge;obrovsk)" \
            bash -c 'set -o pipefail; ulimit -v 160000 && "$0" $1 "$2" | cut -c1-40' "$bin/preklad" "$task" "$work/huge.dll"
    done
fi

# The window on an X server without a window manager: caption and place of the window
# (xwininfo: "Form1": (class)  WIDTHxHEIGHT+LEFT+TOP). Nothing appends to the caption "Form1".
for row in "1024x768 +234+128" "640x480 +91+22"; do
    read -r screen position <<<"$row"
    window="\"Form1\": \\(\"preklad\" \"preklad\"\\)  549x458${position//+/\\+} "
    check "window caption and place on $screen" 0 "$window" \
        windows_on_screen "$screen" "$window" "$bin/preklad" "$dict"
done

finish
