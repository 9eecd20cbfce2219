#!/usr/bin/env bash
# Takes the sample classroom exam (50 questions) by keys under Xvfb and kills testrunner with
# SIGKILL at random moments, starting it again and continuing each time, until ROUNDS kills (100
# by default) have been made; an exam that ends meanwhile is followed by another. Each exam must
# keep every answer stored before a kill (at most the answer being written is lost), end with one
# report in TEST.DAT and decode to the RESULT.DAT of the same answers given without kills.
# Not a test: it takes minutes and a display server. Usage: bench/attempt_kills.sh [ROUNDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
rounds="${1:-100}"
bin="$build/bin/testrunner"
probe="$build/bench/attempt_probe"
[ -x "$bin" ] && [ -x "$probe" ] || { echo "attempt_kills: build first (scripts/build)" >&2; exit 2; }
work="$(mktemp -d)"
# A display of its own, whose number the server chooses among the free ones; without a reset
# when its last client goes, which a kill makes happen often.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill -9 $(jobs -p) 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" LC_ALL=cs_CZ.UTF-8 QT_ACCESSIBILITY=0

key_for() { echo $((($1 + $1 / 3) % 4 + 1)); } # the digit given at position $1
answered() { "$probe" answers "$1/ATTEMPT.DAT"; }
fail() {
  echo "FAIL: $*"
  tail -5 "$work/program.log" 2>/dev/null
  exit 1
}

# Starts the program in folder $1 on the exam and waits for its welcome panel.
launch() {
  (cd "$1" && exec "$bin" --form 0 zkouska-cs.dat >>"$work/program.log" 2>&1) &
  program=$!
  local window=""
  for _ in $(seq 300); do
    window="$(xdotool search --onlyvisible --name '^Pruvex$' 2>/dev/null | tail -1)" && [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || fail "no window on display $DISPLAY (server $(kill -0 "$xvfb" 2>/dev/null && echo up || echo gone))"
  sleep 1.3 # the package is read a second after the window shows
  xdotool mousemove --window "$window" 20 20 click 1 2>/dev/null
}

finished() { [ -f "$1/RESULT.DAT" ] && [ ! -e "$1/ATTEMPT.DAT" ]; }

# Answers from where the stored run stands, each answer confirmed by the stored state, until the
# program dies or the exam is evaluated and its message closed.
answer_on() {
  local folder=$1 n
  n=$(answered "$folder") || fail "a stored state that cannot be continued"
  xdotool key Return # continue the stored run, or start the test
  while kill -0 "$program" 2>/dev/null; do
    if [ "$n" -ge 50 ]; then
      [ -f "$folder/RESULT.DAT" ] && xdotool key Return # the message about the result
      finished "$folder" && return 0
      sleep 0.05
      continue
    fi
    xdotool key "$(key_for "$n")" Return
    for _ in $(seq 40); do
      local now
      now=$(answered "$folder" 2>/dev/null) || now=$n
      [ "$now" -gt "$n" ] && { n=$now; confirmed=$n; break; }
      kill -0 "$program" 2>/dev/null || break
      sleep 0.025
    done
  done
}

reference="$work/reference"
mkdir -p "$reference"
samples() { cp "$build/samples/zkouska-cs.dat" "$build"/samples/*.png "$build"/samples/*.jpg "$build"/samples/*.gif "$build"/samples/*.bmp "$1/"; }
samples "$reference"
launch "$reference"
confirmed=0
answer_on "$reference"
kill -9 "$program" 2>/dev/null || :
{ wait "$program"; } 2>/dev/null || :
expected="$("$probe" result "$reference/RESULT.DAT" | sed 's/ passed=.*given=/ given=/')"

kills=0 exams=0
while [ "$kills" -lt "$rounds" ]; do
  exams=$((exams + 1))
  folder="$work/exam$exams"
  mkdir -p "$folder"
  samples "$folder" # the pictures too: a missing one is a message box
  confirmed=0
  while ! finished "$folder"; do
    launch "$folder"
    before=$(answered "$folder") || fail "exam $exams: the stored state cannot be continued"
    [ "$before" -ge "$confirmed" ] || fail "exam $exams: $confirmed answers stored, $before after a kill"
    [ "$before" -le $((confirmed + 1)) ] || fail "exam $exams: more answers than were given"
    confirmed=$before
    (sleep "$((RANDOM % 2)).$((RANDOM % 10))$((RANDOM % 10))" && kill -9 "$program" 2>/dev/null && echo killed >"$folder/.killed") &
    killer=$!
    answer_on "$folder" || :
    { wait "$killer"; } 2>/dev/null || :
    if [ -f "$folder/.killed" ]; then
      rm "$folder/.killed"
      kills=$((kills + 1))
    else
      kill -9 "$program" 2>/dev/null || :
    fi
    { wait "$program"; } 2>/dev/null || :
  done
  reports=$(grep -c "^Test vykon" "$folder/TEST.DAT" || :)
  [ "$reports" -eq 1 ] || fail "exam $exams: $reports reports in TEST.DAT"
  got="$("$probe" result "$folder/RESULT.DAT" | sed 's/ passed=.*given=/ given=/')"
  [ "$got" = "$expected" ] || fail "exam $exams: RESULT.DAT $got, expected $expected"
  echo "exam $exams: one report, the expected RESULT.DAT ($kills kills so far)"
done
echo "attempt_kills: $kills kills over $exams exams, every answer kept, one report each, results as without kills"
