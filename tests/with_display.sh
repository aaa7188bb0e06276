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
source "$(dirname "$0")/display.sh"
numbers=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${KICKLEX_SCREEN:-1920x1080}x24" -nolisten tcp -noreset 3>"$numbers" 2>/dev/null &
server=$!
take_display "$numbers" "$server"
found=$?
rm -f "$numbers"
if [ "$found" -ne 0 ]; then
  echo "with_display.sh: Xvfb did not start" >&2
  exit 1
fi
manager=
[ "${KICKLEX_WINDOW_MANAGER:-}" = 1 ] && start_window_manager
"$@"
status=$?
[ -z "$manager" ] || kill "$manager" 2>/dev/null
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
