#!/usr/bin/env bash
# Runs a command on an X server of its own. Xvfb picks a free display itself
# (-displayfd), so tests that start at the same moment never share one, as
# they could with xvfb-run -a, which guesses a number and may guess alike.
#   with_display.sh COMMAND [ARGUMENTS]
# KICKLEX_SCREEN gives the screen's size (WIDTHxHEIGHT; 1920x1080 unless set);
# KICKLEX_WINDOW_MANAGER=1 runs metacity on it, which maximises and puts
# windows in full screen as a desktop does.
# The server never resets: by default it starts anew whenever its last
# client leaves, and a test that connects in that moment finds no display.
set -uo pipefail
numbers=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${KICKLEX_SCREEN:-1920x1080}x24" -nolisten tcp -noreset 3>"$numbers" 2>/dev/null &
server=$!
for _ in $(seq 200); do
  [ -s "$numbers" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
display=$(head -n 1 "$numbers")
rm -f "$numbers"
if [ -z "$display" ]; then
  echo "with_display.sh: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$display"
unset XAUTHORITY
manager=
if [ "${KICKLEX_WINDOW_MANAGER:-}" = 1 ]; then
  NO_AT_BRIDGE=1 metacity --replace --sm-disable 2>/dev/null &
  manager=$!
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi
"$@"
status=$?
[ -z "$manager" ] || kill "$manager" 2>/dev/null
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
