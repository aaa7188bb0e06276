#!/usr/bin/env bash
# A match killed in the middle goes on at the next start: the real program is
# driven through the accessibility bus and the keyboard, killed with SIGKILL,
# and started again.
source "$(dirname "$0")/lib.sh"
own_session "$@"
program=$1
fresh_home
atspi=$(dirname "$0")/atspi.py
config=$HOME/.config/kicklex
mkdir -p "$config" "$HOME/lists"
list=$HOME/lists/animals.csv
printf '1,cat,Katze\n1,dog,Hund\n2,owl,Eule\n' >"$list"
printf '[General]\nkeyboard = True\ntimer_length = 1\n\n[Vocabulary]\ndefault_file = %s\n' "$list" >"$config/config.ini"

# Started with the accessibility bus, which NO_AT_BRIDGE turns off. Once in
# a long CI run the X server refused a start's connection right after the
# last program was killed; a start that found no display is made once more.
errors=$HOME/program-errors
start() {
  local attempt
  for attempt in 1 2; do
    env -u NO_AT_BRIDGE "$program" 2>"$errors" &
    pid=$!
    window=$(windows_of "$pid" | head -1)
    [ -n "$window" ] && break
    grep -q "no display to show the game on" "$errors" || break
    echo "note: start $attempt found no display"
    cat "$errors" >&2
    sleep 1
  done
  [ -n "$window" ] || fail "the program shows its window"
}
stop() {
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  cat "$errors" >&2
}
# A start that must offer nothing: the window as always, match.ini gone.
starts_as_always() {  # starts_as_always WHAT
  start
  local texts
  texts=$(/usr/bin/python3 "$atspi" texts 2>&1)
  check "$1: the program starts as always" grep -qx "button: New Game" <<<"$texts" || echo "$texts"
  check "$1: the kept match is gone" test ! -e "$config/match.ini"
  check "$1: no question is on show" test "$(xdotool search --onlyvisible --pid "$pid" | wc -l)" -eq 1
  stop
}

start
match=$(/usr/bin/python3 "$atspi" start-match Lions Tigers "2, 5" 2>&1)
check "a match is kicked off through the options" grep -qx "match: kicked off" <<<"$match" || echo "$match"
# The ball two steps towards team B's goal, by the arrow keys.
xdotool windowfocus --sync "$window" key Right key Right
for _ in $(seq 50); do grep -q '^ball = 2' "$config/match.ini" 2>/dev/null && break; sleep 0.1; done
check "the match is kept with the ball where it is" grep -qx 'ball = 2' "$config/match.ini" || cat "$config/match.ini"
check "and with its absent numbers" grep -qx 'absent = 2 5' "$config/match.ini"
kept=$(cat "$config/match.ini")
stop
check "SIGKILL leaves the kept match as it was" test -n "$kept" -a "$(cat "$config/match.ini")" = "$kept"
check "and nothing half-written beside it" test -z "$(ls "$config" | grep -v -e '^config.ini$' -e '^match.ini$')"

start
question=$(/usr/bin/python3 "$atspi" answer Resume 2>&1)
check "the next start offers the match" grep -qx "question: Resume the match Lions 0 : 0 Tigers?" <<<"$question" ||
  echo "$question"
texts=$(/usr/bin/python3 "$atspi" texts 2>&1)
check "Resume sets it up in its kick-off phase" grep -qx "button: Kick-off!" <<<"$texts" || echo "$texts"
check "with teams, scores, players, pool and ball as they were" test -n "$kept" -a "$(cat "$config/match.ini")" = "$kept"
# An interrupt from the terminal ends the resumed match where it stands.
kill -INT "$pid"
if ! wait_for_exit "$pid" 10; then
  fail "the program ends at once on SIGINT"
  kill -9 "$pid"
fi
cat "$errors" >&2
check "SIGINT leaves the kept match as it was" test "$(cat "$config/match.ini")" = "$kept"

# A broken match.ini is removed without a question.
printf '[Match]\nteam_a = "Lions"\nball = 9\n' >"$config/match.ini"
starts_as_always "a broken match.ini"
printf '%s\n' "$kept" >"$config/match.ini"

# A match whose list has gone is removed without a question.
rm "$list"
starts_as_always "the list gone"
finish
