#!/usr/bin/env bash
# The import of vysledky side by side with a yardstick: a Python script that decodes the same files
# and inserts the same rows into SQLite in one transaction (vysledky_reference.py). For 10 000 and
# 100 000 result files: a fresh SQLite gradebook, the same import again (every file there
# already), the Python script, and a fresh PostgreSQL gradebook on a server of its own with
# fsync=on, and again. Each the median of three runs, with the largest peak of memory (the import
# and the script in turns, their ratio the median of the three rounds'); after the
# table, the ratio to the yardstick at each size and the peaks side by side, and the machine.
# usage: vysledky_import.sh BUILD_DIR [COUNT...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
shift
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(10000 100000)
vysledky="$build/bin/vysledky"
probe="$build/bench/memory_probe"
work="$(mktemp -d)"
state="$work/postgres-state"
cleanup() {
  bash "$here/../tests/vysledky/postgres.sh" stop "$state" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
export LC_ALL=C.UTF-8

FSYNC=on bash "$here/../tests/vysledky/postgres.sh" start "$state" >/dev/null
socket="$(cat "$state")"
psql="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)/psql"
sql() { "$psql" -h "$socket" -U vysledky -d postgres -Atqc "$1"; }
fsync="$(sql "SHOW fsync")"

# One run: the seconds and the peak in KiB of COMMAND, after PREPARE (not timed).
measure() { # PREPARE COMMAND...
  eval "$1"
  shift
  "$probe" run 1 "$@" | sed -E 's/^([0-9.]+) s, peak ([0-9]+) KiB$/\1 \2/'
}
# The median of three runs and the largest peak: "1.234 s, 56 MiB".
median3() { # PREPARE COMMAND...
  local runs=() peak=0 seconds kib
  for _ in 1 2 3; do
    read -r seconds kib < <(measure "$@")
    runs+=("$seconds")
    ((kib > peak)) && peak=$kib
  done
  printf '%s s, %d MiB' "$(printf '%s\n' "${runs[@]}" | sort -g | sed -n 2p)" $((peak / 1024))
}
# The first import and the Python script in turns, three times, so that both meet the same load
# of a shared machine: each as median3 gives it, and the median of the three rounds' ratios.
paired() { # COUNT RESULTS SQLITE
  local round ours theirs kib oursRuns=() theirsRuns=() ratios=() oursPeak=0 theirsPeak=0
  for round in 1 2 3; do
    read -r ours kib < <(measure "rm -f '$3' '$3'-*" "$vysledky" --db "$3" import "$2")
    oursRuns+=("$ours")
    ((kib > oursPeak)) && oursPeak=$kib
    read -r theirs kib < <(measure "rm -f '$work/python.sqlite'*" python3 "$here/vysledky_reference.py" "$2" "$work/python.sqlite")
    theirsRuns+=("$theirs")
    ((kib > theirsPeak)) && theirsPeak=$kib
    ratios+=("$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')")
  done
  middle() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
  printf '%s s, %d MiB|%s s, %d MiB|%s\n' "$(middle "${oursRuns[@]}")" $((oursPeak / 1024)) \
    "$(middle "${theirsRuns[@]}")" $((theirsPeak / 1024)) "$(middle "${ratios[@]}")"
}

summary=()
echo "| result files | vysledky, SQLite | again (all there) | Python, SQLite | vysledky ÷ Python | vysledky, PostgreSQL (fsync=$fsync) | again |"
echo "|---|---|---|---|---|---|---|"
for count in "${counts[@]}"; do
  results="$work/results$count"
  "$build/bench/vysledky_probe" make-results "$results" "$count"
  sqlite="$work/gradebook$count.sqlite"
  IFS='|' read -r first python ratio < <(paired "$count" "$results" "$sqlite")
  again=$(median3 ":" "$vysledky" --db "$sqlite" import "$results")
  database="postgresql:///bench?host=$socket&user=vysledky"
  freshPostgres="sql 'DROP DATABASE IF EXISTS bench' 2>/dev/null; sql 'CREATE DATABASE bench'"
  postgres=$(median3 "$freshPostgres" "$vysledky" --db "$database" import "$results")
  postgresAgain=$(median3 ":" "$vysledky" --db "$database" import "$results")
  echo "| $count | $first | $again | $python | $ratio | $postgres | $postgresAgain |"
  summary+=("$count files: ${ratio}× the time of Python (peak ${first##*, } against ${python##*, })")
  rm -rf "$results"
done
echo
echo "vysledky ÷ Python, at most 0.5 wanted: $(printf '%s; ' "${summary[@]}" | sed 's/; $//')."
echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end."
