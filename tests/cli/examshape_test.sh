#!/usr/bin/env bash
# mkpackage and a sectioned exam on the command line: --exam-shape builds it, --extract gives it
# back byte for byte (JSON and Moodle XML), a shape that cannot be run is refused with its reason;
# each check under C.UTF-8 (English messages) and under cs_CZ.UTF-8 (Czech messages).
# usage: examshape_test.sh BIN_DIR SAMPLES_SOURCE_DIR
source "$(dirname "$0")/checks.sh"
mk="$bin/mkpackage"
unset LC_ALL LC_MESSAGES LC_NUMERIC LANGUAGE
root="$work"

say() { if [ "$LANG" = cs_CZ.UTF-8 ]; then echo "$2"; else echo "$1"; fi; }

# 80, 90 and 20 records of the three domains.
header="area;question;answer1;answer2;answer3;answer4;reason1;reason2;reason3;reason4;explanation;picture"
{
    echo "$header"
    for area in 1 2 3; do
        count=$((area == 1 ? 80 : area == 2 ? 90 : 20))
        for i in $(seq "$count"); do
            echo "$area;Otázka $area-$i;a;b;c;d;;;;;;"
        done
    done
} >"$root/domeny.csv"

checks_in_language() {
work="$root/$LANG"
mkdir -p "$work/xml"
build=("$mk" --title "Oddíly" --flags domainAreas --forms 2 --seed 3)

check "build with a shape" 0 "$(say "an exam in sections 180/230/3x60/10 \(examShape\), positions: 180, 2 forms" \
    "zkouška po oddílech 180/230/3x60/10 \(examShape\), pozic: 180, forem: 2")" \
    "${build[@]}" --exam-shape 180/230/3x60/10 "$root/domeny.csv" "$work/s.dat"
check "the domains' proportions" 0 "$(say "form 1: area 1: 76, area 2: 85, area 3: 19;" "forma 1: oblast 1: 76, oblast 2: 85, oblast 3: 19;")" \
    "${build[@]}" --exam-shape 180/230/3x60/10 "$root/domeny.csv" "$work/s.dat"
# At 63 the mark ES, version 1, 180 and 230 (little-endian), 3 sections, a 10-minute break, 68 %,
# zeros; then two forms and the flags domainAreas and 32.
check "the shape's bytes" 0 "^ 45 53 01 b4 00 e6 00 03 0a 44( 00){8} 02 22 $" \
    bash -c 'od -An -tx1 -j63 -N20 "$0" | tr -s " \n" " "' "$work/s.dat"
check "extract keeps the shape" 0 '"examShape": "180/230/3x60/10"' \
    bash -c '"$0" --extract "$1" "$2" >/dev/null && cat "$2"' "$mk" "$work/s.dat" "$work/s.json"
# The shape's flag bit is the bank's field, no bit without a name to warn about.
check "extract warns of nothing" 0 "" \
    bash -c 'out="$("$0" --extract "$1" "$2" 2>&1)"; ! grep -qE "warning|varování" <<<"$out"' \
    "$mk" "$work/s.dat" "$work/s.json"
check "build extracted" 0 "" "$mk" "$work/s.json" "$work/s2.dat"
check "every section in the domains' proportions" 0 "" python3 -c '
import json, sys
bank = json.load(open(sys.argv[1]))
areas = [record["area"] for record in bank["records"]]
for form in bank["forms"]:
    sections = [form["questions"][s * 60:(s + 1) * 60] for s in range(3)]
    counts = [[sum(areas[n] == a for n in section) for a in (1, 2, 3)] for section in sections]
    for a, total in enumerate((76, 85, 19)):
        assert all(abs(c[a] - total / 3) < 1 for c in counts), counts' "$work/s.json"
check "same bytes" 0 "" cmp "$work/s.dat" "$work/s2.dat"
check "extract to Moodle XML" 0 "" "$mk" --extract "$work/s.dat" "$work/xml/s.xml"
check "build from Moodle XML" 0 "" "$mk" "$work/xml/s.xml" "$work/s3.dat"
check "same bytes through Moodle XML" 0 "" cmp "$work/s.dat" "$work/s3.dat"
check "a threshold of its own" 0 "180/230/3x60/10/61" \
    "${build[@]}" --exam-shape 180/230/3x60/10/61 "$root/domeny.csv" "$work/t.dat"
check "too few records for the shape" 1 "$(say "needs 201 records" "potřebuje 201 neprázdných záznamů")" \
    "${build[@]}" --exam-shape 201/230/3x67/10 "$root/domeny.csv" "$work/o.dat"

while IFS='|' read -r shape english czech; do
    check "refused: $shape" 2 "--exam-shape $shape: $(say "$english" "$czech").*; $(say "see --help" "viz --help")$" \
        "${build[@]}" --exam-shape "$shape" "$root/domeny.csv" "$work/o.dat"
done <<'EOF'
180/230/3x60|must read QUESTIONS/MINUTES/SECTIONSxLENGTH/BREAK|musí mít tvar OTÁZKY/MINUTY/ODDÍLYxDÉLKA/PŘESTÁVKA
180 / 230 / 3x60 / 10|must read QUESTIONS|musí mít tvar OTÁZKY
180/230/3X60/10|must read QUESTIONS|musí mít tvar OTÁZKY
0/230/1x0/10|the number of questions must be 1 to 201|počet otázek musí být od 1 do 201
202/230/2x101/10|the number of questions must be 1 to 201|počet otázek musí být od 1 do 201
180/0/3x60/10|the exam time must be 1 to 1440 minutes|čas zkoušky musí být od 1 do 1440 minut
180/230/3x61/10|sections times section length must give the number of questions|oddíly krát délka oddílu musí dát počet otázek
180/230/7x26/10|sections times section length|oddíly krát délka oddílu
180/230/3x60/121|a break may last at most 120 minutes|přestávka smí trvat nejvýše 120 minut
180/230/3x60/10/0|the pass threshold must be a percentage from 1 to 100|hranice splnění musí být procento od 1 do 100
EOF
if [ -e "$work/o.dat" ]; then
    echo "FAIL a refused shape left a package"
    failures=$((failures + 1))
fi
check "not with a JSON bank" 2 "--exam-shape $(say "belongs to a CSV table, GIFT or Moodle XML" "patří k tabulce CSV, GIFT či Moodle XML")" \
    "$mk" --exam-shape 180/230/3x60/10 "$work/s.json" "$work/o.dat"
check "not with --extract" 2 "--extract $(say "takes the settings from the package" "bere nastavení z balíku")" \
    "$mk" --extract --exam-shape 180/230/3x60/10 "$work/s.dat" "$work/o.json"
sed 's#"examShape": "180/230/3x60/10"#"examShape": "180/230/3x60/200"#' "$work/s.json" >"$work/bad.json"
check "the bank's field" 1 "bad.json: examShape: $(say "a break may last at most 120 minutes" "přestávka smí trvat nejvýše 120 minut")" \
    "$mk" "$work/bad.json" "$work/o.dat"
check "help names it" 0 "--exam-shape.*180/230/3x60/10" bash -c '"$0" --help | tr "\n" " "' "$mk"
}

for LANG in C.UTF-8 cs_CZ.UTF-8; do
    export LANG
    checks_in_language
done

finish
