#!/usr/bin/env bash
# A first match played with the keyboard alone, as a teacher who cannot use
# a mouse plays it with a screen reader: the real program, driven by key
# presses, each control found by the focus and the names the program tells
# the accessibility bus, which also hears the vocable announced. Then, in a
# home of its own, a first match played from the presenter view.
source "$(dirname "$0")/lib.sh"
# A window manager gives a window opened by a key press the keyboard focus,
# as a desktop does.
export KICKLEX_WINDOW_MANAGER=1
own_session "$@"
program=$1
data=$2
atspi=$(dirname "$0")/atspi.py
list=$(realpath "$data/lists/English-German.csv")

# A fresh home whose countdown lasts $1 seconds, and the program started in
# it with the keyboard focus on the board.
start() {
  fresh_home
  config=$HOME/.config/kicklex
  mkdir -p "$config"
  printf '[General]\ntimer_length = %s\n\n[Vocabulary]\n' "$1" >"$config/config.ini"
  env -u NO_AT_BRIDGE "$program" 2>"$HOME/errors" &
  pid=$!
  window=$(windows_of "$pid" | head -1)
  [ -n "$window" ] || fail "the program shows its window"
  xdotool windowfocus --sync "$window"
}
stop() {
  kill "$pid"
  wait "$pid" 2>/dev/null
  cat "$HOME/errors" >&2
}

start 1
played=$(/usr/bin/python3 "$atspi" keyboard-match "$list" 2>&1)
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
stop

# A countdown long enough to read both windows in it; Show Now ends it.
start 30
presented=$(/usr/bin/python3 "$atspi" presenter-match "$list" 2>&1)
echo "$presented"
for control in "push button: Kick-off!" "push button: Ball to the left" "push button: Ball to the right" \
  "toggle button: Show Answer" "toggle button: Hold" "push button: Show Now" "push button: End After This Turn"; do
  check "the presenter view's $control" grep -qx "control: $control" <<<"$presented"
done
check "every button of the presenter view has a name" test "$(grep -c '^control: .*: $' <<<"$presented")" -eq 0
for step in "the match is set up" "the presenter view has the keyboard focus" \
  "kicked off, the presenter view shows the vocable and its answer" "in the countdown the board shows neither" \
  "shown at once, the vocable is on the board" "the ball to the right" "next turn"; do
  check "from the presenter view: $step" grep -qx "step: $step" <<<"$presented"
done
check "the ball moved once to the right from the presenter view" grep -qx 'ball = 1' "$config/match.ini"
stop
finish
