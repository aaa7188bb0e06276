# What the tests' own X servers share, for a script that sources this file.
# The server writes its display number into a file given to -displayfd:
#   take_display NUMBERS SERVER_PID   waits for it, exports DISPLAY; fails
#                                     when the server ends without one
#   start_window_manager              metacity on that display, once it
#                                     manages windows; its PID in $manager
take_display() {
  local numbers=$1 server=$2 display
  for _ in $(seq 200); do
    [ -s "$numbers" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  display=$(head -n 1 "$numbers")
  [ -n "$display" ] || return 1
  export DISPLAY=":$display"
  unset XAUTHORITY
}

start_window_manager() {
  NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory metacity --replace --sm-disable 2>/dev/null &
  manager=$!
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
}
