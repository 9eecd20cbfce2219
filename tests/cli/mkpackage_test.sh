#!/usr/bin/env bash
# mkpackage on the command line: exit codes, messages, files written or left alone, each check
# under C.UTF-8 (English messages) and under cs_CZ.UTF-8 (Czech messages, decimal comma locale).
# usage: mkpackage_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"
mk="$bin/mkpackage"
unset LC_ALL LC_MESSAGES LC_NUMERIC LANGUAGE
root="$work"

# The pattern of a message in the language of the run: say ENGLISH CZECH.
say() { if [ "$LANG" = cs_CZ.UTF-8 ]; then echo "$2"; else echo "$1"; fi; }

checks_in_language() {
work="$root/$LANG"
mkdir -p "$work"

printf '{"title": "T", "language": 0, "forms": [], "records": [{"area": 12}]}' >"$work/bad.json"
check "mkpackage names the field" 1 "records\[0\]\.area: $(say "must be a whole number" "musí být celé číslo")" \
    "$mk" "$work/bad.json" "$work/out.dat"
checks=$((checks + 1))
if [ -e "$work/out.dat" ]; then
    echo "FAIL mkpackage left an output file after an error"
    failures=$((failures + 1))
fi
check "mkpackage builds" 0 "$(say "a full test has 170 positions" "plný test má 170 pozic")" \
    "$mk" "$samples/otazky-cs.json" "$work/ok.dat"
printf '{"title": "T", "language": 0, "Flags": [], "forms": [], "records": []}' >"$work/key.json"
check "unknown key" 1 "key.json: Flags: $(say "unknown key; a bank takes" "neznámý klíč; banka má klíče")" \
    "$mk" "$work/key.json" "$work/out.dat"
check "help" 0 "$(say "Seed of the drawing of the forms" "Výchozí číslo losování forem")" "$mk" --help
check "unknown option" 2 "bogus" "$mk" --bogus "$work/key.json" "$work/out.dat"

# Shares with a decimal point, read and told the same in every locale.
printf '{"title": "T", "language": 0, "generateForms": {"count": 1, "areaShares": {"1": 50, "2": 49.5}}, "records": []}' \
    >"$work/shares.json"
check "decimal share" 1 "areaShares: $(say "add up to 99.5;" "dávají dohromady 99.5;")" "$mk" "$work/shares.json" "$work/out.dat"

# Inputs and outputs that are no regular files never block.
mkfifo "$work/fifo.json" "$work/fifo.dat"
check "FIFO as bank" 1 "fifo.json: $(say "Not a regular file" "Není to obyčejný soubor")" \
    timeout 10 "$mk" "$work/fifo.json" "$work/out.dat"
check "device as bank" 1 "/dev/zero: $(say "Not a regular file" "Není to obyčejný soubor")" timeout 10 "$mk" /dev/zero "$work/out.dat"
check "FIFO as package" 1 "fifo.dat: $(say "Not a regular file" "Není to obyčejný soubor")" \
    timeout 10 "$mk" "$samples/zkouska-cs.json" "$work/fifo.dat"
check "FIFO to extract" 1 "fifo.dat: $(say "Not a regular file" "Není to obyčejný soubor")" \
    timeout 10 "$mk" --extract "$work/fifo.dat" "$work/b.json"
truncate -s 100M "$work/huge.json"
check "huge bank" 1 "huge.json: $(say "is 104857600 bytes long" "má 104857600 bajtů")" "$mk" "$work/huge.json" "$work/out.dat"
check "huge package" 1 "huge.json: $(say "is 104857600 bytes long; a package of more" "má 104857600 bajtů; balík větší")" \
    "$mk" --extract "$work/huge.json" "$work/b.json"
# A full disk is named as such, as the other programs name it; a file-size limit fails the write
# the same way, and leaves neither the package nor its temporary file.
check "full disk" 1 "/dev/full: $(say "Disk Full" "Disk je plný")" "$mk" "$samples/otazky-cs.json" /dev/full
mkdir "$work/limited"
check "file size limit" 1 "limited/p.dat: $(say "Disk Full" "Disk je plný")" \
    bash -c 'ulimit -f 8 && exec "$0" "$@"' "$mk" "$samples/otazky-cs.json" "$work/limited/p.dat"
check "nothing left by a failed write" 0 "^0$" bash -c 'ls -A "$0" | wc -l' "$work/limited"

# A picture missing beside the bank is a warning, and the summary says so.
sed 's/"picture": "wbs.gif"/"picture": "chybi.gif"/' "$samples/otazky-cs.json" >"$work/otazky-cs.json"
check "missing picture" 0 "$(say "warning" "varování"): .*records\[[0-9]+\]\.picture: chybi.gif $(say "is not in" "není ve složce")" \
    "$mk" --pictures "$samples/pictures" "$work/otazky-cs.json" "$work/p.dat"
check "missing picture counted" 0 "$(say "6 pictures, 1 of them missing" "obrázků: 6, z toho chybí 1")" \
    "$mk" --pictures "$samples/pictures" "$work/otazky-cs.json" "$work/p.dat"
cp "$samples/zkouska-cs.json" "$work/zkouska.json"
check "pictures beside the bank" 0 "$(say "6 pictures, 6 of them missing" "obrázků: 6, z toho chybí 6")" \
    "$mk" "$work/zkouska.json" "$work/p.dat"

# Extract and build again: the same bytes, with the records in the bank or in a table.
"$mk" --pictures "$samples/pictures" "$samples/zkouska-cs.json" "$work/z.dat" >/dev/null
check "extract" 0 "$(say "3 forms, 170 records \(0 empty\)" "forem: 3, záznamů: 170 \(prázdných 0\)")" \
    "$mk" --extract "$work/z.dat" "$work/z.json"
check "build extracted" 0 "" "$mk" --pictures "$samples/pictures" "$work/z.json" "$work/z2.dat"
check "same bytes" 0 "" cmp "$work/z.dat" "$work/z2.dat"
mkdir "$work/table"
check "extract to a table" 0 "" "$mk" --extract "$work/z.dat" "$work/table/z.json" --csv "$work/table/otazky.csv"
check "bank names the table" 0 '"recordsFrom": "otazky.csv"' cat "$work/table/z.json"
check "build from bank and table" 0 "" "$mk" --pictures "$samples/pictures" "$work/table/z.json" "$work/z3.dat"
check "same bytes through a table" 0 "" cmp "$work/z.dat" "$work/z3.dat"
# Moodle XML both ways: the same bytes and pictures back; the file parses with another XML
# parser and holds one multichoice question per record; a bank from Moodle and a GIFT file take
# the settings from the options.
mkdir -p "$work/moodle/in" "$work/moodle/out"
cp "$work/z.dat" "$samples/pictures/"* "$work/moodle/in/"
check "extract to Moodle XML" 0 "$(say "170 records \(0 empty\)" "záznamů: 170 \(prázdných 0\)")" \
    "$mk" --extract "$work/moodle/in/z.dat" "$work/moodle/in/banka.xml"
check "another XML parser reads it" 0 "^170 multichoice, 170 records$" python3 -c '
import json, sys, xml.etree.ElementTree as tree
quiz = tree.parse(sys.argv[1]).getroot()
kinds = [q.get("type") for q in quiz.iter("question")]
settings = json.loads(quiz.find("question/info/text").text)
print(kinds.count("multichoice"), "multichoice,",
      kinds.count("multichoice") + len(settings["emptyRecords"]), "records")' "$work/moodle/in/banka.xml"
check "build from Moodle XML" 0 "" "$mk" "$work/moodle/in/banka.xml" "$work/moodle/out/z.dat"
check "same bytes through Moodle XML" 0 "" cmp "$work/z.dat" "$work/moodle/out/z.dat"
check "pictures come along" 0 "" cmp "$samples/pictures/wbs.gif" "$work/moodle/out/wbs.gif"
# The samples hold four questions each: read whole, too few for a form.
check "sample from Moodle" 1 "$(say "needs 170 records that are not empty; the table has 4" "potřebuje 170 neprázdných záznamů; tabulka jich má 4")" \
    "$mk" --title "Z Moodlu" --forms 1 "$samples/moodle-otazky.xml" "$work/moodle/out/m.dat"
check "sample from Moodle warns of formatting" 1 "$(say "\(line 146\): the formatting is lost, a package holds plain text only \(strong\)" "\(řádek 146\): formátování se ztrácí, balík má jen prostý text \(strong\)")" \
    "$mk" --title "Z Moodlu" --forms 1 "$samples/moodle-otazky.xml" "$work/moodle/out/m.dat"
check "sample GIFT" 1 "$(say "the table has 4" "tabulka jich má 4")" \
    "$mk" --title "GIFT" --forms 1 "$samples/otazky.gift" "$work/moodle/out/g.dat"
check "GIFT needs a title" 1 "$(say "give --title" "zadejte --title")" "$mk" "$samples/otazky.gift" "$work/moodle/out/g.dat"
check "help names both formats" 0 "Moodle XML.*GIFT|GIFT.*Moodle XML" bash -c '"$0" --help | tr "\n" " "' "$mk"
check "table with options" 0 "$(say "3 forms" "forem: 3")" "$mk" --title "Zkouška" --flags shortTest,classExam --forms 3 \
    --pictures "$samples/pictures" "$work/table/otazky.csv" "$work/z4.dat"
check "template is read" 1 "otazky-sablona.csv: $(say "a form has 50 positions and needs 50 records that are not empty; the table has 3" \
    "forma má 50 pozic a potřebuje 50 neprázdných záznamů; tabulka jich má 3")" \
    "$mk" --title "Šablona" --flags shortTest,classExam "$samples/otazky-sablona.csv" "$work/s.dat"

# --seed draws other forms from a table; the same seed the same forms.
table=("$mk" --title "Zkouška" --flags shortTest,classExam --pictures "$samples/pictures" "$work/table/otazky.csv")
"${table[@]}" --seed 5 "$work/seed5.dat" >/dev/null
"${table[@]}" --seed 5 "$work/seed5again.dat" >/dev/null
"${table[@]}" --seed 6 "$work/seed6.dat" >/dev/null
check "same seed, same forms" 0 "" cmp "$work/seed5.dat" "$work/seed5again.dat"
check "another seed, other forms" 1 "" cmp "$work/seed5.dat" "$work/seed6.dat"
check "bad seed" 2 "--seed $(say "takes" "bere")" "${table[@]}" --seed x "$work/o.dat"

# Another scramble key, both ways; the wrong key reads no bank.
"$mk" --scramble-key 0x33 --pictures "$samples/pictures" "$samples/zkouska-cs.json" "$work/k.dat" >/dev/null
check "extract with the key" 0 "" "$mk" --extract --scramble-key 0x33 "$work/k.dat" "$work/k.json"
check "build with the key" 0 "" "$mk" --scramble-key 0x33 --pictures "$samples/pictures" "$work/k.json" "$work/k2.dat"
check "same bytes with the key" 0 "" cmp "$work/k.dat" "$work/k2.dat"
check "wrong key" 1 "$(say "is not UTF-8 text" "není text v UTF-8")" "$mk" --extract "$work/k.dat" "$work/w.json"
check "picture as package" 1 "$(say "not a test package" "není testový balík")" "$mk" --extract "$samples/pictures/pareto.bmp" "$work/w.json"
checks=$((checks + 1))
if [ -e "$work/w.json" ]; then
    echo "FAIL extract wrote a bank after an error"
    failures=$((failures + 1))
fi

# No output is written over a file the build reads: the slip `mkpackage banka.json otazky.csv`
# overwrote the teacher's table with the package.
cp "$work/z.dat" "$work/keep.dat"
cp "$work/table/otazky.csv" "$work/table/keep.csv"
check "package over its bank" 1 "$(say "would overwrite .*z.json \(a bank\)" "by přepsal soubor .*z.json \(banka\)")" \
    "$mk" "$work/z.json" "$work/z.json"
check "package over the bank's table" 1 "$(say "would overwrite .*otazky.csv \(the file the records are read from\)" \
    "by přepsal soubor .*otazky.csv \(soubor, ze kterého se čtou záznamy\)")" \
    "$mk" "$work/table/z.json" "$work/table/otazky.csv"
check "table kept" 0 "" cmp "$work/table/otazky.csv" "$work/table/keep.csv"
check "bank over its package" 1 "$(say "is the package itself" "je sám balík")" "$mk" --extract "$work/keep.dat" "$work/keep.dat"
check "table over its bank" 1 "$(say "is the bank itself" "je sama banka")" "$mk" --extract "$work/keep.dat" "$work/t.json" --csv "$work/t.json"
check "package kept" 0 "" cmp "$work/z.dat" "$work/keep.dat"

# An output named by a link replaces the link, never its target.
echo "someone else's file" >"$work/target.txt"
ln -s "$work/target.txt" "$work/link.dat"
check "package through a link" 0 "" "$mk" --pictures "$samples/pictures" "$work/z.json" "$work/link.dat"
check "link target kept" 0 "someone else's file" cat "$work/target.txt"
check "link replaced by the package" 0 "" cmp "$work/z.dat" "$work/link.dat"

# A FIFO with a reader and the standard output are written through, and the summary then goes
# to the error stream, out of the output's way.
through_fifo() { # FIFO SIZE COMMAND...: a reader takes SIZE bytes from FIFO into FIFO.copy
    local fifo="$1" size="$2"
    shift 2
    exec 3<>"$fifo" # a reader from now on, so the writer finds one
    head -c "$size" <&3 >"$fifo.copy" &
    local reader=$!
    exec 3<&-
    "$@" >/dev/null
    local status=$?
    wait "$reader"
    return "$status"
}
mkfifo "$work/through.dat" "$work/through.json"
check "package to a FIFO" 0 "" through_fifo "$work/through.dat" "$(stat -c %s "$work/z.dat")" \
    "$mk" --pictures "$samples/pictures" "$work/z.json" "$work/through.dat"
check "package through the FIFO" 0 "" cmp "$work/z.dat" "$work/through.dat.copy"
check "bank to a FIFO" 0 "" through_fifo "$work/through.json" "$(stat -c %s "$work/z.json")" \
    "$mk" --extract "$work/z.dat" "$work/through.json"
check "bank through the FIFO" 0 "" cmp "$work/z.json" "$work/through.json.copy"
check "FIFOs stay" 0 "" test -p "$work/through.dat" -a -p "$work/through.json"
check "package to standard output" 0 "" bash -c '"$@" 2>/dev/null | cmp - "$0"' "$work/z.dat" \
    "$mk" --pictures "$samples/pictures" "$work/z.json" -
check "summary beside it" 0 "$(say "3 forms" "forem: 3")" bash -c '"$@" 2>&1 >/dev/null' _ \
    "$mk" --pictures "$samples/pictures" "$work/z.json" /dev/stdout
check "table to standard output" 0 "" bash -c '"$@" 2>/dev/null | cmp - "$0"' "$work/table/otazky.csv" \
    "$mk" --extract "$work/z.dat" "$work/t.json" --csv -

# Tables a spreadsheet saved in a way mkpackage cannot read are named, with what to do.
printf '\xff\xfea\0r\0e\0a\0;\0q\0\n\0' >"$work/unicode.csv"
check "UTF-16 table" 1 "unicode.csv: $(say "the table is saved as UTF-16 \(\"Unicode text\"\), not as CSV; save it as CSV UTF-8" \
    "tabulka je uložená v UTF-16 \(„text v Unicode“\), ne jako CSV; uložte ji jako CSV UTF-8")" \
    "$mk" --title T "$work/unicode.csv" "$work/o.dat"
header="area;question;answer1;answer2;answer3;answer4;reason1;reason2;reason3;reason4;explanation;picture"
printf '\xef\xbb\xbf%s\n1;P\xf8\xedli\x9a;a;b;c;d;;;;;;\n' "$header" >"$work/bom1250.csv"
check "UTF-8 mark before Windows-1250" 1 "bom1250.csv, $(say "row 2, column B \(question\): the table starts with the UTF-8 mark" \
    "řádek 2, sloupec B \(question\): tabulka začíná značkou UTF-8")" "$mk" --title T "$work/bom1250.csv" "$work/o.dat"
printf '%s;\033[31mred\n' "$header" >"$work/escape.csv"
check "escapes shown, not obeyed" 1 'escape.csv, .*.\\x1b\[31mred.' "$mk" --title T "$work/escape.csv" "$work/o.dat"

check "csv without extract" 2 "--csv $(say "goes with --extract" "patří k --extract")" "$mk" --csv x.csv "$work/z.json" "$work/o.dat"
check "options with a JSON bank" 2 "$(say "go with a CSV table" "patří k tabulce CSV")" "$mk" --title T "$work/z.json" "$work/o.dat"
check "table without title" 2 "$(say "needs --title" "potřebuje --title")" "$mk" "$work/table/otazky.csv" "$work/o.dat"
check "bad form count" 2 "--forms $(say "takes" "bere")" "$mk" --title T --forms 0 "$work/table/otazky.csv" "$work/o.dat"
check "bad language" 2 "--language $(say "takes" "bere")" "$mk" --title T --language de "$work/table/otazky.csv" "$work/o.dat"
check "bad flag" 2 "--flags $(say "takes" "bere")" "$mk" --title T --flags fast "$work/table/otazky.csv" "$work/o.dat"
}

for LANG in C.UTF-8 cs_CZ.UTF-8; do
    export LANG
    checks_in_language
done

# The language follows LC_ALL, then LC_MESSAGES, then LANG.
check "LC_ALL before LANG" 1 "unknown key" env LC_ALL=C.UTF-8 LANG=cs_CZ.UTF-8 "$mk" "$root/C.UTF-8/key.json" "$root/o.dat"
check "LC_MESSAGES before LANG" 1 "neznámý klíč" env LC_MESSAGES=cs_CZ.UTF-8 LANG=C.UTF-8 "$mk" "$root/C.UTF-8/key.json" "$root/o.dat"

finish
