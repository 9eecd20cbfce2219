#!/usr/bin/env bash
# Command-line behaviour of preklad: look-ups, start-up errors with their exit codes, and the
# window's caption and place on an X display.
# usage: preklad_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"
# Indexes of the dictionaries go to the test's own folder, not the user's cache.
export XDG_CACHE_HOME="$work/cache"

dict="$samples/slovnik.txt"
unset LC_ALL LANGUAGE
say() { if [ "${LC_MESSAGES:-}" = cs_CZ.UTF-8 ]; then echo "$2"; else echo "$1"; fi; }
check "lookup" 0 "^Czech: kalendář projektu$" "$bin/preklad" --lookup proj "$dict"
check "lookup by document" 0 "^English: Cost baseline$" "$bin/preklad" --document evm --lookup cost "$dict"
printf 'Risk;uncertain event;riziko;1\r\n' >"$work/small.dll"
check "empty document" 1 "^List index out of bounds \(-1\)$" "$bin/preklad" --document Construction --lookup x "$work/small.dll"
printf 'Plan;a plan;plán;1\n' >"$work/utf8.dll"
check "utf-8 dictionary" 0 "^Czech: plán$" "$bin/preklad" --encoding UTF-8 --lookup p "$work/utf8.dll"
check "preklad help" 0 "--lookup" "$bin/preklad" --help
check "preklad version" 0 "^preklad [0-9]" env -u DISPLAY QT_QPA_PLATFORM= "$bin/preklad" --version

# What goes wrong is said in the language of the locale; nothing waits for a writer of a FIFO.
mkfifo "$work/fifo.dll"
truncate -s 2G "$work/huge.dll"
yes 1 | head -c 64M >"$work/short-lines.dll"
for LC_MESSAGES in C.UTF-8 cs_CZ.UTF-8; do
    export LC_MESSAGES
    end="$(say "The program will end" "Program bude ukončen")"
    check "missing dictionary ($LC_MESSAGES)" 1 "^$(say "The DLL library was not found" "Nenalezena knihovna DLL")\. $end$" \
        "$bin/preklad" --lookup x "$work/none.dll"
    check "folder as dictionary ($LC_MESSAGES)" 1 "^$(say "The DLL library was not found" "Nenalezena knihovna DLL")\. $end$" \
        "$bin/preklad" --lookup x "$work"
    check "unknown document ($LC_MESSAGES)" 2 "^preklad: $(say "unknown document" "neznámý dokument") nothing$" \
        "$bin/preklad" --document nothing --lookup x "$dict"
    check "unknown language ($LC_MESSAGES)" 2 "$(say "--from takes en or cs, not de" "--from přijímá en nebo cs, ne de")" \
        "$bin/preklad" --from de --lookup x "$dict"
    check "one task at a time ($LC_MESSAGES)" 2 "$(say "choose one of" "zvolte jen jedno z")" \
        "$bin/preklad" --lookup x --search y "$dict"
    check "help ($LC_MESSAGES)" 0 "$(say "Look TEXT up" "Vyhledá TEXT")" "$bin/preklad" --help
    # A wrong encoding is told as such, never as a missing file.
    check "unknown encoding ($LC_MESSAGES)" 1 "^$(say "Unknown encoding of the dictionary" "Neznámé kódování slovníku"): nope\. $end$" \
        "$bin/preklad" --encoding nope --lookup x "$dict"
    for encoding in UTF-16 ibm-037 BOCU-1; do
        check "unusable encoding $encoding ($LC_MESSAGES)" 1 \
            "^$(say "The encoding $encoding cannot be used for the dictionary" "Kódování $encoding nelze pro slovník použít")" \
            "$bin/preklad" --encoding "$encoding" --lookup x "$dict"
    done
    # What is not a regular file is refused at once, with its name.
    check "fifo ($LC_MESSAGES)" 1 "^$work/fifo\.dll: $(say "not a regular file, no dictionary can be read from it" "není obyčejný soubor, slovník z něj nelze číst")\. $end$" \
        timeout 20 "$bin/preklad" --lookup x "$work/fifo.dll"
    check "endless device ($LC_MESSAGES)" 1 "^/dev/zero: $(say "not a regular file" "není obyčejný soubor")" \
        timeout 20 "$bin/preklad" --lookup x /dev/zero
    check "file too big ($LC_MESSAGES)" 1 "^$work/huge\.dll: $(say "the dictionary is too big \(2 GiB at most\)" "slovník je příliš velký \(nejvýše 2 GiB\)")\. $end$" \
        timeout 20 "$bin/preklad" --lookup x "$work/huge.dll"
    # More lines than the memory allowed holds: a clear error, not an abort. AddressSanitizer
    # reserves more address space than any such limit.
    if [ -z "${ASAN_OPTIONS:-}" ]; then
        check "too little memory ($LC_MESSAGES)" 1 "short-lines\.dll: $(say "not enough memory to load the dictionary" "na načtení slovníku nestačí paměť")\. $end$" \
            bash -c 'ulimit -v 400000 && "$0" --lookup x "$1"' "$bin/preklad" "$work/short-lines.dll"
    fi
done
unset LC_MESSAGES
if [ -z "${ASAN_OPTIONS:-}" ]; then
    check "memory limit still looks up" 0 "^English: Project calendar$" \
        bash -c 'ulimit -v 400000 && "$0" --lookup proj "$1"' "$bin/preklad" "$dict"
fi

# Czech to English, search, suggestions.
check "lookup from Czech" 0 "^English: Risk$" "$bin/preklad" --from cs --lookup RIZ "$dict"
check "lookup from Czech, three lines" 0 "^Czech: riziko$" "$bin/preklad" --from cs --lookup riz "$dict"
check "lookup from Czech by document" 0 "^Czech: dosažená hodnota$" "$bin/preklad" --from cs --document EVM --lookup dosaz "$dict"
check "search" 0 "^Earned value;dosažená hodnota$" "$bin/preklad" --search "EARNED value" "$dict"
check "search terms first" 0 "^Earned value management;řízení dosažené hodnoty
Earned value;dosažená hodnota
Apportioned effort;" "$bin/preklad" --search "earned value" --document evm "$dict"
check "search folds accents" 0 "^Earned value;dosažená hodnota$" "$bin/preklad" --search "DOSAZENA" "$dict"
check "search finds nothing" 1 "^$" "$bin/preklad" --search "no such words" "$dict"
check "suggest" 0 "^Project$" "$bin/preklad" --suggest projetc "$dict"
check "suggest from Czech" 0 "^harmonogram milníků$" "$bin/preklad" --from cs --suggest harmongram "$dict"
check "no suggestion while a term begins with the text" 1 "^$" "$bin/preklad" --suggest proj "$dict"

# The index: written on the first look-up, used on the second, rebuilt when damaged, skipped with
# --no-cache, and no obstacle when it cannot be written.
cp "$dict" "$work/indexed.dll"
index() { ls "$XDG_CACHE_HOME"/preklad/indexed.dll-*.en.index 2>/dev/null || return 1; }
check "no-cache writes no index" 0 "^Czech: kalendář projektu$" "$bin/preklad" --no-cache --lookup proj "$work/indexed.dll"
check "no index yet" 1 "^$" index
check "first look-up" 0 "^Czech: kalendář projektu$" "$bin/preklad" --lookup proj "$work/indexed.dll"
check "index written" 0 "\.en\.index$" index
check "look-up from the index" 0 "^Czech: kalendář projektu$" "$bin/preklad" --lookup proj "$work/indexed.dll"
head -c 5000 /dev/urandom >"$(index)"
check "corrupt index" 0 "^Czech: kalendář projektu$" "$bin/preklad" --lookup proj "$work/indexed.dll"
check "corrupt index rebuilt" 0 "^[1-9][0-9]{4,}$" stat -c %s "$(index)"
printf 'Proj;a new line;nov\xfd;1\r\n' >>"$work/indexed.dll"
check "changed dictionary" 0 "^Czech: nový$" "$bin/preklad" --lookup proj "$work/indexed.dll"
check "cache folder that is a file" 0 "^Czech: kalendář projektu$" env XDG_CACHE_HOME=/dev/null "$bin/preklad" --lookup proj "$dict"

# The window on an X server without a window manager: caption and place of the window
# (xwininfo: "Form1": (class)  WIDTHxHEIGHT+LEFT+TOP). Nothing appends to the caption "Form1".
for row in "1024x768 +234+128" "640x480 +91+22"; do
    read -r screen position <<<"$row"
    window="\"Form1\": \\(\"preklad\" \"preklad\"\\)  549x458${position//+/\\+} "
    check "window caption and place on $screen" 0 "$window" \
        windows_on_screen "$screen" "$window" "$bin/preklad" "$dict"
done

finish
