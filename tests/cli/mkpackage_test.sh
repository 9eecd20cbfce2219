#!/usr/bin/env bash
# mkpackage on the command line: exit codes, messages, files written or left alone.
# usage: mkpackage_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"
mk="$bin/mkpackage"

printf '{"title": "T", "language": 0, "forms": [], "records": [{"area": 12}]}' >"$work/bad.json"
check "mkpackage names the field" 1 "records\[0\]\.area" "$mk" "$work/bad.json" "$work/out.dat"
checks=$((checks + 1))
if [ -e "$work/out.dat" ]; then
    echo "FAIL mkpackage left an output file after an error"
    failures=$((failures + 1))
fi
check "mkpackage builds" 0 "" "$mk" "$samples/otazky-cs.json" "$work/ok.dat"
printf '{"title": "T", "language": 0, "Flags": [], "forms": [], "records": []}' >"$work/key.json"
check "unknown key" 1 "key.json: Flags: unknown key" "$mk" "$work/key.json" "$work/out.dat"

# Inputs and outputs that are no regular files never block.
mkfifo "$work/fifo.json" "$work/fifo.dat"
check "FIFO as bank" 1 "fifo.json: Not a regular file" timeout 10 "$mk" "$work/fifo.json" "$work/out.dat"
check "device as bank" 1 "/dev/zero: Not a regular file" timeout 10 "$mk" /dev/zero "$work/out.dat"
check "FIFO as package" 1 "fifo.dat: Not a regular file" timeout 10 "$mk" "$samples/zkouska-cs.json" "$work/fifo.dat"
check "FIFO to extract" 1 "fifo.dat: Not a regular file" timeout 10 "$mk" --extract "$work/fifo.dat" "$work/b.json"
truncate -s 100M "$work/huge.json"
check "huge bank" 1 "huge.json: is 104857600 bytes long" "$mk" "$work/huge.json" "$work/out.dat"
check "huge package" 1 "huge.json: is 104857600 bytes long; a package of more" "$mk" --extract "$work/huge.json" "$work/b.json"

# A picture missing beside the bank is a warning, and the summary says so.
sed 's/"picture": "wbs.gif"/"picture": "chybi.gif"/' "$samples/otazky-cs.json" >"$work/otazky-cs.json"
check "missing picture" 0 "warning: .*records\[[0-9]+\]\.picture: chybi.gif is not in" \
    "$mk" --pictures "$samples/pictures" "$work/otazky-cs.json" "$work/p.dat"
check "missing picture counted" 0 "6 pictures, 1 of them missing" \
    "$mk" --pictures "$samples/pictures" "$work/otazky-cs.json" "$work/p.dat"
cp "$samples/zkouska-cs.json" "$work/zkouska.json"
check "pictures beside the bank" 0 "6 pictures, 6 of them missing" "$mk" "$work/zkouska.json" "$work/p.dat"

# Extract and build again: the same bytes, with the records in the bank or in a table.
"$mk" --pictures "$samples/pictures" "$samples/zkouska-cs.json" "$work/z.dat" >/dev/null
check "extract" 0 "3 forms, 170 records \(0 empty\)" "$mk" --extract "$work/z.dat" "$work/z.json"
check "build extracted" 0 "" "$mk" --pictures "$samples/pictures" "$work/z.json" "$work/z2.dat"
check "same bytes" 0 "" cmp "$work/z.dat" "$work/z2.dat"
mkdir "$work/table"
check "extract to a table" 0 "" "$mk" --extract "$work/z.dat" "$work/table/z.json" --csv "$work/table/otazky.csv"
check "bank names the table" 0 '"recordsFrom": "otazky.csv"' cat "$work/table/z.json"
check "build from bank and table" 0 "" "$mk" --pictures "$samples/pictures" "$work/table/z.json" "$work/z3.dat"
check "same bytes through a table" 0 "" cmp "$work/z.dat" "$work/z3.dat"
check "table with options" 0 "3 forms" "$mk" --title "Zkouška" --flags shortTest,classExam --forms 3 \
    --pictures "$samples/pictures" "$work/table/otazky.csv" "$work/z4.dat"
check "template is read" 1 "otazky-sablona.csv: a form has 50 positions and needs 50 records that are not empty; the table has 3" \
    "$mk" --title "Šablona" --flags shortTest,classExam "$samples/otazky-sablona.csv" "$work/s.dat"

# Another scramble key, both ways; the wrong key reads no bank.
"$mk" --scramble-key 0x33 --pictures "$samples/pictures" "$samples/zkouska-cs.json" "$work/k.dat" >/dev/null
check "extract with the key" 0 "" "$mk" --extract --scramble-key 0x33 "$work/k.dat" "$work/k.json"
check "build with the key" 0 "" "$mk" --scramble-key 0x33 --pictures "$samples/pictures" "$work/k.json" "$work/k2.dat"
check "same bytes with the key" 0 "" cmp "$work/k.dat" "$work/k2.dat"
check "wrong key" 1 "is not UTF-8 text" "$mk" --extract "$work/k.dat" "$work/w.json"
check "picture as package" 1 "not a test package" "$mk" --extract "$samples/pictures/pareto.bmp" "$work/w.json"
checks=$((checks + 1))
if [ -e "$work/w.json" ]; then
    echo "FAIL extract wrote a bank after an error"
    failures=$((failures + 1))
fi

cp "$work/z.dat" "$work/keep.dat"
check "package over its bank" 1 "would overwrite .*z.json \(a bank\)" "$mk" "$work/z.json" "$work/z.json"
check "bank over its package" 1 "is the package itself" "$mk" --extract "$work/keep.dat" "$work/keep.dat"
check "table over its bank" 1 "is the bank itself" "$mk" --extract "$work/keep.dat" "$work/t.json" --csv "$work/t.json"
check "package kept" 0 "" cmp "$work/z.dat" "$work/keep.dat"
check "csv without extract" 2 "--csv goes with --extract" "$mk" --csv x.csv "$work/z.json" "$work/o.dat"
check "options with a JSON bank" 2 "go with a CSV table" "$mk" --title T "$work/z.json" "$work/o.dat"
check "table without title" 2 "needs --title" "$mk" "$work/table/otazky.csv" "$work/o.dat"
check "bad form count" 2 "--forms takes" "$mk" --title T --forms 0 "$work/table/otazky.csv" "$work/o.dat"
check "bad language" 2 "--language takes" "$mk" --title T --language de "$work/table/otazky.csv" "$work/o.dat"
check "bad flag" 2 "--flags takes" "$mk" --title T --flags fast "$work/table/otazky.csv" "$work/o.dat"

finish
