#!/usr/bin/env bash
# An interrupt from the terminal ends the program at once, saving nothing.
source "$(dirname "$0")/lib.sh"
own_session "$@"
program=$1
fresh_home

config=$HOME/.config/kicklex
mkdir -p "$config"
printf 'Lions\nTigers\n' >"$config/teams.txt"
printf '/lists/latin.csv\n' >"$config/voc_lists.txt"
touch -d '2020-01-01' "$config/teams.txt" "$config/voc_lists.txt"
before=$(stat -c '%Y %s' "$config/teams.txt" "$config/voc_lists.txt")

"$program" &
pid=$!
windows_of "$pid" >/dev/null || fail "the program shows its window"
kill -INT "$pid"
if wait_for_exit "$pid" 10; then
  check "the program ends through the interrupt (status 130)" test "$status" -eq 130
else
  fail "the program ends at once on SIGINT"
  kill -9 "$pid"
fi
check "teams.txt is as it was" test "$(cat "$config/teams.txt")" = $'Lions\nTigers'
check "voc_lists.txt is as it was" test "$(cat "$config/voc_lists.txt")" = "/lists/latin.csv"
check "neither file was written again" test "$(stat -c '%Y %s' "$config/teams.txt" "$config/voc_lists.txt")" = "$before"
finish
