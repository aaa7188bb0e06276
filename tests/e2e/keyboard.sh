#!/usr/bin/env bash
# A first match played with the keyboard alone, as a teacher who cannot use
# a mouse plays it with a screen reader: the real program, driven by key
# presses, each control found by the focus and the names the program tells
# the accessibility bus, which also hears the vocable announced.
source "$(dirname "$0")/lib.sh"
own_session "$@"
program=$1
data=$2
fresh_home
config=$HOME/.config/kicklex
mkdir -p "$config"
printf '[General]\ntimer_length = 1\n\n[Vocabulary]\n' >"$config/config.ini"
list=$(realpath "$data/lists/English-German.csv")

env -u NO_AT_BRIDGE "$program" 2>"$HOME/errors" &
pid=$!
window=$(windows_of "$pid" | head -1)
[ -n "$window" ] || fail "the program shows its window"
xdotool windowfocus --sync "$window"
played=$(/usr/bin/python3 "$(dirname "$0")/atspi.py" keyboard-match "$list" 2>&1)
echo "$played"
check "the arrows are buttons named after what they do" grep -qx "control: push button: Ball to the left" <<<"$played"
check "both of them" grep -qx "control: push button: Ball to the right" <<<"$played"
for step in "the options are open" "the list English-German is open" "the match is set up" \
  "kicked off, the vocable is on show" "the ball to the right" "next turn"; do
  check "by keys alone: $step" grep -qx "step: $step" <<<"$played"
done
check "the vocable is announced" test "$(grep -c '^announced: ' <<<"$played")" -ge 2
check "the ball moved once to the right" grep -qx 'ball = 1' "$config/match.ini"
check "the score pictures tell team and score" grep -qx 'control: icon: Lions: 0' <<<"$played"
check "the goals tell their team" grep -qx 'control: text: Goal of Tigers' <<<"$played"
kill "$pid"
wait "$pid" 2>/dev/null
cat "$HOME/errors" >&2
finish
