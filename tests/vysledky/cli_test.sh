#!/usr/bin/env bash
# The command line of vysledky on the sample results: every command, output to standard output
# with -, exit codes 0, 1 (a file refused, a failure) and 2 (wrong usage), in the locale given:
# C.UTF-8 (English messages) or cs_CZ.UTF-8 (Czech messages, decimal commas in the environment).
# usage: cli_test.sh BIN_DIR SAMPLES_SOURCE_DIR SAMPLES_BUILD_DIR MAKE_RESULT LOCALE
source "$(dirname "$0")/../cli/checks.sh"
package="$3/zkouska-cs.dat"
make_result="$4"
results="$samples/vysledky"
unset LC_ALL LC_MESSAGES LC_NUMERIC LC_CTYPE LC_TIME LANGUAGE
export LANG="$5"
v=("$bin/vysledky" --db "$work/gradebook.sqlite")
t() { # ENGLISH CZECH: the pattern in the language of the locale
  if [[ "$LANG" == cs_* ]]; then echo "$2"; else echo "$1"; fi
}

# Help, usage errors and the commands need no display; the window says it cannot open.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=)
check "help" 0 "students --csv $(t FILE SOUBOR)" "${headless[@]}" "$bin/vysledky" --help
check "help in the language" 0 "^$(t "Usage" "Použití"): .*vysledky \[$(t options volby)\]" "${headless[@]}" "$bin/vysledky" --help
check "version" 0 "^vysledky [0-9]" "${headless[@]}" "$bin/vysledky" --version
check "import needs files" 2 "$(t "import needs at least one" "import potřebuje aspoň jeden")" "${v[@]}" import
check "unknown command" 2 "$(t "unknown command grades" "neznámý příkaz grades")" "${v[@]}" grades --csv -
check "table needs a format" 2 "$(t "either --csv FILE or --xlsx FILE" "buď --csv SOUBOR, nebo --xlsx SOUBOR")" "${v[@]}" students
check "one table per csv" 2 "$(t "one table per CSV" "jeden soubor CSV na tabulku")" "${v[@]}" students items --csv -
check "bad key" 2 "$(t "scramble-key takes a byte" "scramble-key bere bajt")" "${v[@]}" --scramble-key 300 import x
check "bad dialect" 2 "$(t "csv-dialect is rfc or cs" "csv-dialect je rfc, nebo cs")" "${v[@]}" --csv-dialect excel students --csv -
check "unknown option" 2 "$(t "Unknown option 'frobnicate'" "Neznámá volba 'frobnicate'")" "${headless[@]}" "${v[@]}" --frobnicate
check "usage error without a display" 2 "$(t "Try 'vysledky --help'" "Zkuste „vysledky --help“")" "${headless[@]}" "${v[@]}" students
check "window without a display" 1 "$(t "the window cannot open" "okno se nemůže otevřít")" "${headless[@]}" "${v[@]}"
check "named display that does not answer" 1 "^vysledky: $(t "the window cannot open \(is there a display\?\)" "okno se nemůže otevřít \(je k dispozici obrazovka\?\)"): " \
  env -u WAYLAND_DISPLAY DISPLAY=:4242 QT_QPA_PLATFORM=xcb "${v[@]}"

check "import the class" 0 "novak.dat: $(t "imported as" "importováno jako") novak$" "${v[@]}" --package "$package" import "$results"
check "changed file flagged" 0 "vesely.dat: $(t "imported as vesely, FLAGGED: records 64 %, but 21 right of 50 give 42 %" "importováno jako vesely, NESEDÍ: uvádí 64 %, ale 21 správně z 50 dává 42 %")" \
  "${v[@]}" --db "$work/second.sqlite" import "$results/vesely.dat"
check "folder per student" 0 "svobodova/RESULT.DAT: $(t "already there" "už je v databázi") \(svobodova\)$" "${v[@]}" import "$results"
printf 'nothing' >"$work/bad.dat"
check "refused file" 1 "bad.dat: $(t "refused: not a result file" "odmítnuto: není to soubor s výsledkem")" "${v[@]}" import "$work/bad.dat" "$results/novak.dat"
check "missing file" 1 "none.dat: $(t "refused: cannot be read \(File not found\)" "odmítnuto: nelze přečíst \(Soubor nebyl nalezen\)")" "${v[@]}" import "$work/none.dat"
mkdir -p "$work/empty"
check "empty folder" 1 "empty: $(t "refused: the folder holds no result file" "odmítnuto: složka neobsahuje žádný soubor s výsledkem")" "${v[@]}" import "$work/empty"
check "other key" 1 "$(t "refused: scrambled with another key \(probably 0x5A\)" "odmítnuto: zakódováno jiným klíčem \(nejspíše 0x5A\)")" \
  "${v[@]}" --db "$work/third.sqlite" --scramble-key 0x3C import "$results/novak.dat"

# The time limit is read the same in every locale: 60.5 minutes are over the 60 of the exam.
"$make_result" "$work/time/pomaly.dat" --right 40 --minutes 60.5
"$make_result" "$work/time/zvyseny.dat" --right 40 --minutes 60.5 --passed 1
check "over the limit and failed adds up" 0 "pomaly.dat: $(t "imported as pomaly$" "importováno jako pomaly$")" \
  "${v[@]}" --db "$work/time.sqlite" import "$work/time/pomaly.dat"
check "over the limit and passed is flagged" 0 "zvyseny.dat: $(t "imported as zvyseny, FLAGGED: records a pass, but 80 % in 60.500 min" "importováno jako zvyseny, NESEDÍ: uvádí splněno, ale 80 % za 60,500 min")" \
  "${v[@]}" --db "$work/time.sqlite" import "$work/time/zvyseny.dat"

check "students header" 0 "^student,package,title,date,minutes,percent,passed,right,positions,flag,warning.?$" "${v[@]}" students --csv -
check "report without a display" 0 "^student," "${headless[@]}" "${v[@]}" students --csv -
check "students row" 0 "^vesely,zkouska-cs.dat,Zkouška z řízení projektů,[^,]*,[0-9]+\.[0-9]{3},64,1,[0-9]+,50,\"?$(t "records" "uvádí") 64 %" \
  "${v[@]}" students --csv -
check "items header" 0 "^package,title,position,students,right,facility,discrimination,answer1,answer2,answer3,answer4,keys.?$" \
  "${v[@]}" items --csv -
check "items with package" 0 "^zkouska-cs.dat,Zkouška z řízení projektů,1,[0-9]+,[0-9]+,[0-9]+\.[0-9],(-?[0-9]\.[0-9]{2})?,[0-9]+,[0-9]+,[0-9]+,[0-9]+,0,[0-9]+,." \
  "${v[@]}" --package "$package" items --csv -
# The class sat three forms: without the package they are three groups, told by their keys.
check "forms apart without the package" 0 "^150 rows, 3 sets of keys$" bash -c \
  '"$@" items --csv - | tail -n +2 | awk -F, "{ keys[\$NF] = 1 } END { printf \"%d rows, %d sets of keys\n\", NR, length(keys) }"' _ "${v[@]}"
# Files the runner cannot have written: every word 0, and keys overwritten by the answers.
"$make_result" "$work/forged/lazy.dat" --keys zero --right 50
"$make_result" "$work/forged/copied.dat" --keys "$package:1" --right 20 --keys-from-given
for name in lazy copied; do
  check "forged $name flagged" 0 "$name.dat: $(t "imported as $name, FLAGGED: the answer keys belong to no form of the package" "importováno jako $name, NESEDÍ: klíče odpovědí nepatří žádnému testu balíku")$" \
    "${v[@]}" --db "$work/forged.sqlite" --package "$package" import "$work/forged/$name.dat"
done
# With the package, every file is checked against its forms: one that records the package with
# a space more, or another package, is flagged as such.
"$make_result" "$work/forged/spaced.dat" --keys zero --right 50 --package-name "zkouska-cs.dat " --title "Zkouška z řízení projektů "
"$make_result" "$work/forged/other.dat" --right 50 --package-name "jina.dat" --title "Jiná zkouška"
other_package="$(t "records another package than the one given" "uvádí jiný balík, než je zadaný")"
check "near spelling flagged" 0 "spaced.dat: $(t "imported as spaced, FLAGGED" "importováno jako spaced, NESEDÍ"): $other_package: zkouska-cs.dat , $(t "“" "„")Zkouška z řízení projektů $(t "”" "“").*$(t "the answer keys belong to no form" "klíče odpovědí nepatří žádnému testu")" \
  "${v[@]}" --db "$work/forged.sqlite" --package "$package" import "$work/forged/spaced.dat"
check "other package flagged" 0 "other.dat: $(t "imported as other, FLAGGED" "importováno jako other, NESEDÍ"): $other_package: jina.dat, $(t "“Jiná zkouška”" "„Jiná zkouška“")" \
  "${v[@]}" --db "$work/forged.sqlite" --package "$package" import "$work/forged/other.dat"
check "near spelling flagged in the report" 0 "^spaced,.*$other_package" "${v[@]}" --db "$work/forged.sqlite" --package "$package" students --csv -
check "other package left alone in the report" 0 "^other,jina.dat,Jiná zkouška,[^,]*,[^,]*,100,1,50,50,," "${v[@]}" --db "$work/forged.sqlite" --package "$package" students --csv -
check "csv to a file" 0 "" "${v[@]}" students --csv "$work/students.csv"
checks=$((checks + 1))
rows=$(($(wc -l <"$work/students.csv") - 1))
if [ "$rows" -ne "$(find "$results" -iname '*.dat' | wc -l)" ]; then
  echo "FAIL students.csv has $rows rows"
  failures=$((failures + 1))
fi
check "xlsx both sheets" 0 "" "${v[@]}" --package "$package" students items --xlsx "$work/class.xlsx"
check "xlsx holds two sheets" 0 "xl/worksheets/sheet2.xml" unzip -l "$work/class.xlsx"
check "xlsx numbers with a full stop" 0 '<v>[0-9]+\.[0-9]+</v>' unzip -p "$work/class.xlsx" xl/worksheets/sheet2.xml
check "xlsx without decimal commas" 0 "" bash -c '! unzip -p "$1" "xl/worksheets/*.xml" | grep -E "<v>[0-9]+,|=\"[0-9]+,"' _ "$work/class.xlsx"
check "xlsx to stdout" 0 "" bash -c '"$@" items --xlsx - | cmp -s - /dev/null && exit 1 || exit 0' _ "${v[@]}"
check "unwritable output" 1 "students.csv" "${v[@]}" students --csv "$work/none/students.csv"
# No output replaces a file the report reads, whatever the spelling of its name.
cp "$package" "$work/package.dat"
mkdir -p "$work/sub"
ln -s "$work/gradebook.sqlite" "$work/gradebook-link.sqlite"
ln "$work/gradebook.sqlite" "$work/gradebook-hard.sqlite"
refused_output="$(t "would replace the file .* \\((the gradebook|the package)\\), which is read; give the output another name" "by přepsal soubor .* \\((žákovská kniha|balík)\\), ze kterého se čte; dejte výstupu jiné jméno")"
for output in "$work/gradebook.sqlite" "$work/sub/../gradebook.sqlite" "$work/gradebook-link.sqlite" "$work/gradebook-hard.sqlite"; do
  check "no csv over the gradebook ($output)" 1 "$refused_output" "${v[@]}" students --csv "$output"
done
check "no workbook over the package" 1 "$(t "\\(the package\\)" "\\(balík\\)")" "${v[@]}" --package "$work/package.dat" items --xlsx "$work/package.dat"
check "package kept" 0 "" cmp "$package" "$work/package.dat"
check "gradebook kept" 0 "^novak," "${v[@]}" students --csv -
# The report to hand out: a PDF of a page for the class and at least one per student.
check "report needs --pdf" 2 "$(t "report needs --pdf FILE" "report potřebuje --pdf SOUBOR")" "${v[@]}" report
check "--pdf belongs to report" 2 "$(t "--pdf belongs to the report command" "--pdf patří k příkazu report")" "${v[@]}" students --pdf "$work/r.pdf"
check "report" 0 "" "${headless[@]}" "${v[@]}" --package "$package" report --pdf "$work/trida.pdf"
check "report pages" 0 "^a PDF of more pages than students$" bash -c \
  '[ "$(head -c 5 "$1")" = "%PDF-" ] && [ "$(grep -ac "/Type /Page$" "$1")" -gt "$("${@:2}" students --csv - | tail -n +2 | wc -l)" ] && echo "a PDF of more pages than students"' \
  _ "$work/trida.pdf" "${v[@]}"
check "no report over the gradebook" 1 "$refused_output" "${headless[@]}" "${v[@]}" report --pdf "$work/gradebook-link.sqlite"
check "unreadable package" 1 "bad.dat: $(t "the package cannot be read: not a test package" "balík nelze přečíst: není to testový balík")" "${v[@]}" --package "$work/bad.dat" items --csv -
check "unusable database" 1 "vysledky: " "$bin/vysledky" --db "$work/bad.dat/x/gradebook.sqlite" import "$results/novak.dat"
check "no server" 1 "vysledky: postgresql://" "$bin/vysledky" --db "postgresql:///x?host=$work/nosocket" students --csv -
check "xlsx sheets in the language" 0 "name=\"$(t students studenti)\".*name=\"$(t items otázky)\"" unzip -p "$work/class.xlsx" xl/workbook.xml

# Reports read a gradebook that is there, and make none: a mistyped --db is told.
check "reports need a gradebook" 1 "class.csv: $(t "there is no gradebook; the import command makes one" "žákovská kniha neexistuje; založí ji příkaz import")" \
  "$bin/vysledky" --db "$work/class.csv" students --csv -
check "no gradebook made" 0 "^absent$" bash -c '[ -e "$1" ] && echo there || echo absent' _ "$work/class.csv"
check "a table is no gradebook" 1 "students.csv $(t "is not a gradebook" "není žákovská kniha")" \
  "$bin/vysledky" --db "$work/students.csv" items --csv -

# The default gradebook is made for its owner only.
check "default gradebook" 0 "" env XDG_DATA_HOME="$work/data" "$bin/vysledky" import "$results/novak.dat"
check "default gradebook private" 0 "^700 600$" bash -c 'echo $(stat -c %a "$1/vysledky" "$1/vysledky/vysledky.sqlite")' _ "$work/data"

# Outputs: a planted link is replaced, not followed; a FIFO and standard output are written
# through.
printf 'precious' >"$work/target.txt"
ln -s "$work/target.txt" "$work/out-link.csv"
check "output link replaced" 0 "" "${v[@]}" students --csv "$work/out-link.csv"
check "link target kept" 0 "^precious$" cat "$work/target.txt"
check "output is a file" 0 "^student,package" bash -c '[ -f "$1" ] && [ ! -L "$1" ] && head -1 "$1"' _ "$work/out-link.csv"
mkfifo "$work/pipe.csv"
check "fifo written through" 0 "^student,package" bash -c 'cat "$1" & "${@:2}" students --csv "$1"; wait' _ "$work/pipe.csv" "${v[@]}"
check "fifo stays" 0 "" test -p "$work/pipe.csv"
check "standard output by name" 0 "^student,package" "${v[@]}" students --csv /dev/stdout

# Spreadsheets: texts that would run as formulas stay text; the Czech dialect.
"$make_result" "$work/formula/=1+2.dat" --right 25
"${v[@]}" --db "$work/formula.sqlite" import "$work/formula" >/dev/null
check "formula as text" 0 "^'=1\+2,zkouska-cs.dat" "${v[@]}" --db "$work/formula.sqlite" students --csv -
check "czech dialect" 0 "^'=1\+2;zkouska-cs.dat;Zkouška z řízení projektů;15.12.2026;30,000;50;1;25;50;;.?$" \
  "${v[@]}" --db "$work/formula.sqlite" --csv-dialect cs students --csv -
check "czech dialect keeps the keys as text" 0 ";([1-4]{5} ){9}[1-4]{5}.?$" "${v[@]}" --csv-dialect cs items --csv -
check "czech dialect marked" 0 "^efbbbf" bash -c '"$@" --csv-dialect cs students --csv - | head -c 3 | od -An -tx1 | tr -d " "' _ "${v[@]}"

# Names from other systems: bytes that are not UTF-8, control characters; printed escaped.
"$make_result" "$work/names/nov"$'\xe1'"k.dat" --right 30
"$make_result" "$work/names/zl"$'\n'"y"$'\e'"[31m.dat" --right 31
check "name not UTF-8" 0 "nov\\\\xe1k.dat: $(t "imported as" "importováno jako") nov\\\\xe1k$" \
  "${v[@]}" --db "$work/names.sqlite" import "$work/names/nov"$'\xe1'"k.dat"
check "names in a folder" 0 "zl\\\\x0ay\\\\x1b\\[31m.dat: $(t "imported as" "importováno jako") zl\\\\x0ay\\\\x1b\\[31m$" \
  "${v[@]}" --db "$work/names.sqlite" import "$work/names"
"$make_result" "$work/walked/trida/nov"$'\xe1'"k.dat" --right 32
check "name not UTF-8 in a folder" 0 "nov\\\\xe1k.dat: $(t "imported as" "importováno jako") nov\\\\xe1k$" \
  "${v[@]}" --db "$work/walked.sqlite" import "$work/walked"
check "no raw escape" 0 "^0$" bash -c '"$@" import "$0" 2>&1 | tr -cd "\033" | wc -c' "$work/names" "${v[@]}" --db "$work/names.sqlite"

# Whatever cannot be read is named with its reason, the walk goes on, and the exit code is 1.
mkdir -p "$work/walk/novak/RESULT.DAT" "$work/walk/zamceno"
"$make_result" "$work/walk/novak/RESULT.DAT/RESULT.DAT" --right 30
"$make_result" "$work/walk/zamceno/skryty.dat" --right 31
"$make_result" "$work/walk/zeman.dat" --right 32
check "folder named like a result" 1 "novak/RESULT.DAT: $(t "refused: a folder, not a file" "odmítnuto: je to složka")$" \
  "${v[@]}" --db "$work/walk.sqlite" import "$work/walk"
chmod 755 "$work"
chmod -R a+rwX "$work/walk"
chmod 000 "$work/walk/zamceno"
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
check "unreadable folder" 1 "zamceno: $(t "refused: cannot be read \(Access denied\)" "odmítnuto: nelze přečíst \(Přístup odepřen\)")$" \
  "${as_user[@]}" "$bin/vysledky" --db "$work/walk/walk.sqlite" import "$work/walk"
check "the walk goes on" 0 "^zeman," "${as_user[@]}" "$bin/vysledky" --db "$work/walk/walk.sqlite" students --csv -
chmod 755 "$work/walk/zamceno"
# Out of file descriptors: either every file comes in, or what could not be read is named and
# the exit code says so; nothing is lost without a word.
nothing_lost() { # FILES DESCRIPTORS COMMAND...
  local files="$1" limit="$2" out code
  shift 2
  out=$(ulimit -n "$limit" && "$@" 2>&1)
  code=$?
  if [ "$code" -eq 0 ] && [ "$(grep -c ": $(t "imported as" "importováno jako") " <<<"$out")" -eq "$files" ]; then
    echo "all $files in"
  elif [ "$code" -eq 1 ] && grep -qE "$(t "refused" "odmítnuto"): |^vysledky: " <<<"$out"; then
    echo "told"
  else
    echo "exit $code, $(wc -l <<<"$out") lines"
  fi
}
# The sanitizers' runtime needs descriptors of its own (a pipe to probe memory) and reports false
# errors without them.
if [ -z "${ASAN_OPTIONS:-}" ]; then
  for limit in 6 7 8 9; do
    check "few file descriptors ($limit)" 0 "^(all [0-9]+ in|told)$" \
      nothing_lost "$(find "$results" -iname '*.dat' | wc -l)" "$limit" "$bin/vysledky" --db "$work/fds$limit.sqlite" import "$results"
  done
fi

# A parent that left only one descriptor free: the catalogue of the language cannot be opened
# as a file and the database driver cannot be loaded; the message names the cause in the
# language of the locale all the same. Every number up to the highest descriptor open is taken
# and the limit allows one more: counting what is open instead left a free number under each
# descriptor inherited far up, and one more whenever the count caught the pipe of a command
# substitution half closed; with four free the gradebook opened.
only_one_free() { # COMMAND...: in a shell of its own, so that $$ is the process that execs
  local open highest=0 fd
  for open in /proc/$$/fd/*; do
    fd=${open##*/}
    ((fd > highest)) && highest=$fd
  done
  for ((fd = 0; fd <= highest; fd++)); do
    [ -e "/proc/$$/fd/$fd" ] || eval "exec $fd</dev/null"
  done
  ulimit -n $((highest + 2)) && exec "$@"
}
export -f only_one_free
if [ -z "${ASAN_OPTIONS:-}" ]; then
  check "no descriptors left, said in the language" 1 "^vysledky: .*: $(t "the database cannot be opened: Too many open files" "databázi nelze otevřít: Příliš mnoho otevřených souborů")$" \
    bash -c 'only_one_free "$@"' _ "$bin/vysledky" --db "$work/nofd.sqlite" import "$results"
fi

# A gradebook that cannot be written is still read; a full disk is named.
cp "$work/walk/walk.sqlite" "$work/readonly.sqlite"
mkdir -p "$work/ro" && mv "$work/readonly.sqlite" "$work/ro/" && chmod 444 "$work/ro/readonly.sqlite" && chmod 555 "$work/ro"
check "read-only gradebook read" 0 "^zeman," "${as_user[@]}" "$bin/vysledky" --db "$work/ro/readonly.sqlite" students --csv -
check "read-only gradebook not written" 1 "$(t "the gradebook cannot be written" "do žákovské knihy nelze zapisovat")" \
  "${as_user[@]}" "$bin/vysledky" --db "$work/ro/readonly.sqlite" import "$results/novak.dat"
chmod 755 "$work/ro"
# A small file system of its own, where the system lets the test mount one.
mkdir -p "$work/small"
if unshare --mount mount -t tmpfs -o size=48k tmpfs "$work/small" 2>/dev/null; then
  check "full disk named" 1 "full.sqlite: $(t "Disk Full" "Disk je plný")$" unshare --mount bash -c \
    'mount -t tmpfs -o size=48k tmpfs "$1" && "$2" --db "$1/full.sqlite" import "$3"' _ "$work/small" "$bin/vysledky" "$results"
  # Batches are small: those before the disk filled are stored and said to be, the files of the
  # one that failed are named as not stored, and the gradebook holds what the lines say.
  mkdir -p "$work/many"
  for batch in 0 1 2 3 4 5 6 7 8 9; do
    tee $(seq -f "$work/many/s${batch}%04g.dat" 1 600) <"$results/bartos.dat" >/dev/null
  done
  full_import() {
    mount -t tmpfs -o size=1600k tmpfs "$1" || return 9
    "$2" --db "$1/full.sqlite" import "$3" >"$4" 2>&1
    echo "exit $?"
    echo "stored $(grep -c ": $(t "imported as" "importováno jako") " "$4")"
    echo "not stored $(grep -c ": $(t "not stored" "neuloženo"): .*: $(t "Disk Full" "Disk je plný")$" "$4")"
    echo "rows $("$2" --db "$1/full.sqlite" students --csv - | tail -n +2 | wc -l)"
    grep -c "$(t "the import stopped early" "import skončil předčasně")" "$4"
  }
  export -f full_import t
  check "full disk: batches stored and named" 0 "^exit 1 stored ([1-9][0-9]+) not stored [1-9][0-9]* rows \1 1$" bash -c \
    'unshare --mount bash -c "full_import \"\$@\"" _ "$@" | tr "\n" " " | sed "s/ $//"' _ "$work/small" "$bin/vysledky" "$work/many" "$work/full-import.txt"
fi

finish
