#!/usr/bin/env bash
# A second start while the program runs presents the running window and ends.
source "$(dirname "$0")/lib.sh"
own_session "$@"
program=$1
fresh_home

"$program" &
first=$!
first_windows=$(windows_of "$first") || fail "the first program shows its window"
check "the first program shows one window" test "$(echo "$first_windows" | wc -l)" -eq 1

"$program" &
second=$!
if wait_for_exit "$second" 10; then
  check "the second start ends with status 0" test "$status" -eq 0
else
  fail "the second start ends by itself"
  kill "$second"
fi
check "the first program still runs" kill -0 "$first"
check "still one window of the first program" test "$(windows_of "$first" | wc -l)" -eq 1
check "no window of the second" test -z "$(xdotool search --pid "$second" 2>/dev/null)"

kill "$first"
finish
