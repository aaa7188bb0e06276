#!/usr/bin/env bash
# A missing or broken window definition or stylesheet ends the start with a
# message that names the file, in a dialog and on standard error, and a
# non-zero status: never a hang, never a crash.
source "$(dirname "$0")/lib.sh"
own_session "$@"
program=$1
data=$2
fresh_home

# The message dialog of a process, waiting up to 30 s for it.
dialog_of() {
  local pid=$1 window
  for _ in $(seq 300); do
    for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      if xprop -id "$window" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
        echo "$window"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# A copy of the program with a data folder beside it, which the test spoils.
try_copy() {  # try_copy DESCRIPTION FILE-NAMED SPOIL-COMMAND
  local what=$1 named=$2 spoil=$3
  local root
  root=$(mktemp -d)
  mkdir -p "$root/bin"
  cp "$program" "$root/bin/kicklex"
  cp -r "$data" "$root/data"
  (cd "$root/data" && eval "$spoil")

  # Once in a long CI run the X server refused a start's connection right
  # after the last program ended; a start that found no display is made once
  # more, as in the resume test.
  local pid dialog attempt
  for attempt in 1 2; do
    "$root/bin/kicklex" 2>"$root/stderr" &
    pid=$!
    dialog=$(dialog_of "$pid")
    [ -n "$dialog" ] && break
    grep -q "no display to show the game on" "$root/stderr" || break
    echo "note: start $attempt found no display"
    wait "$pid" 2>/dev/null
    sleep 1
  done
  check "$what: only the message is on show" test "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" = "$dialog"
  if [ -n "$dialog" ]; then
    echo "ok: $what: a message dialog is shown"
    xdotool windowfocus --sync "$dialog" key --clearmodifiers Escape 2>/dev/null
  else
    fail "$what: a message dialog is shown"
  fi
  if wait_for_exit "$pid" 30; then
    check "$what: the start ends with status 1" test "$status" -eq 1
  else
    fail "$what: the start ends once the message is closed"
    kill -9 "$pid"
  fi
  check "$what: standard error names $named" grep -q "$root/data/ui/$named" "$root/stderr" ||
    sed 's/^/  stderr: /' "$root/stderr"
  rm -rf "$root"
}

try_copy "missing game.ui" game.ui "rm ui/game.ui"
try_copy "game.ui that is a folder" game.ui "rm ui/game.ui && mkdir ui/game.ui"
try_copy "broken game.ui" game.ui "echo '<interface><object class=\"NoSuchWidget\" id=\"winGame\"/>' > ui/game.ui"
try_copy "game.ui without winGame" game.ui "sed -i 's/id=\"winGame\"/id=\"winElsewhere\"/' ui/game.ui"
# The options popover is built once the window is up.
try_copy "game.ui without popOptions" game.ui "sed -i 's/id=\"popOptions\"/id=\"popElsewhere\"/' ui/game.ui"
try_copy "missing stylesheet" kicklex.css "rm ui/kicklex.css"
try_copy "broken stylesheet" kicklex.css "echo '.field { color: ' > ui/kicklex.css"
finish
