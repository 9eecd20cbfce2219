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

check "help" 0 "students --csv FILE" env -u DISPLAY QT_QPA_PLATFORM= "$bin/vysledky" --help
check "version" 0 "^vysledky [0-9]" env -u DISPLAY QT_QPA_PLATFORM= "$bin/vysledky" --version
check "import needs files" 2 "import needs at least one" "${v[@]}" import
check "unknown command" 2 "unknown command grades" "${v[@]}" grades --csv -
check "table needs a format" 2 "either --csv FILE or --xlsx FILE" "${v[@]}" students
check "one table per csv" 2 "one table per CSV" "${v[@]}" students items --csv -
check "bad key" 2 "scramble-key takes a byte" "${v[@]}" --scramble-key 300 import x
check "unknown option" 2 "Unknown option" "${v[@]}" --frobnicate

check "import the class" 0 "novak.dat: $(t "imported as" "importováno jako") novak$" "${v[@]}" --package "$package" import "$results"
check "changed file flagged" 0 "vesely.dat: $(t "imported as vesely, FLAGGED: records 64 %, but 21 right of 50 give 42 %" "importováno jako vesely, NESEDÍ: uvádí 64 %, ale 21 správně z 50 dává 42 %")" \
  "${v[@]}" --db "$work/second.sqlite" import "$results/vesely.dat"
check "folder per student" 0 "svobodova/RESULT.DAT: $(t "already there" "už je v databázi") \(svobodova\)$" "${v[@]}" import "$results"
printf 'nothing' >"$work/bad.dat"
check "refused file" 1 "bad.dat: $(t "refused: not a result file" "odmítnuto: není to soubor s výsledkem")" "${v[@]}" import "$work/bad.dat" "$results/novak.dat"
check "missing file" 1 "none.dat: $(t "refused: cannot be read \(File not found\)" "odmítnuto: soubor nelze přečíst \(File not found\)")" "${v[@]}" import "$work/none.dat"
mkdir -p "$work/empty"
check "empty folder" 1 "empty: $(t "refused: the folder holds no result file" "odmítnuto: složka neobsahuje žádný soubor s výsledkem")" "${v[@]}" import "$work/empty"
check "other key" 1 "$(t "refused: scrambled with another key \(probably 0x5A\)" "odmítnuto: zakódováno jiným klíčem \(nejspíše 0x5A\)")" \
  "${v[@]}" --db "$work/third.sqlite" --scramble-key 0x3C import "$results/novak.dat"

# The time limit is read the same in every locale: 60.5 minutes are over the 60 of the exam.
"$make_result" "$work/time/pomaly.dat" --right 40 --minutes 60.5
"$make_result" "$work/time/zvyseny.dat" --right 40 --minutes 60.5 --passed 1
check "over the limit and failed adds up" 0 "pomaly.dat: $(t "imported as pomaly$" "importováno jako pomaly$")" \
  "${v[@]}" --db "$work/time.sqlite" import "$work/time/pomaly.dat"
check "over the limit and passed is flagged" 0 "zvyseny.dat: $(t "imported as zvyseny, FLAGGED: records a pass, but 80 % in 60.500 min" "importováno jako zvyseny, NESEDÍ: uvádí splněno, ale 80 % za 60.500 min")" \
  "${v[@]}" --db "$work/time.sqlite" import "$work/time/zvyseny.dat"

check "students header" 0 "^student,package,title,date,minutes,percent,passed,right,positions,flag" "${v[@]}" students --csv -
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
check "unreadable package" 1 "$(t "the package cannot be read" "the package cannot be read")" "${v[@]}" --package "$work/bad.dat" items --csv -
check "unusable database" 1 "vysledky: " "$bin/vysledky" --db "$work/bad.dat/x/gradebook.sqlite" students --csv -
check "no server" 1 "vysledky: postgresql://" "$bin/vysledky" --db "postgresql:///x?host=$work/nosocket" students --csv -

finish
