#!/usr/bin/env bash
# Runs a command on an X server of its own with two monitors side by side,
# as a laptop with a projector plugged in: 1920 × 1080 at the left, the
# primary one, and KICKLEX_SECOND_SCREEN (1280x1024 unless set; 1366x768
# also known) at its right, with a window manager (metacity) that places
# windows, maximises and puts them in full screen. Xvfb's monitors reach GDK
# as one; Xorg's dummy driver gives two, and xrandr can switch the second one
# off and on again (`xrandr --output DUMMY1 --off`) as a cable pulled out
# and plugged in.
#   two_monitors.sh COMMAND [ARGUMENTS]
# Xorg runs as root here (a test machine's CI).
set -uo pipefail
second=${KICKLEX_SECOND_SCREEN:-1280x1024}
case $second in
  1280x1024) modeline='"1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync' ;;
  1366x768) modeline='"1366x768" 85.50 1366 1436 1579 1792 768 771 774 798 +hsync +vsync' ;;
  *) echo "two_monitors.sh: no mode for $second" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
  echo "two_monitors.sh: Xorg's dummy driver needs root here" >&2
  exit 1
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cat >"$folder/xorg.conf" <<CONF
Section "ServerFlags"
    Option "DontVTSwitch"   "true"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU"     "false"
EndSection
Section "Device"
    Identifier "dummy0"
    Driver     "dummy"
    VideoRam   256000
    Option     "Monitor-DUMMY0" "first"
    Option     "Monitor-DUMMY1" "second"
EndSection
Section "Monitor"
    Identifier  "first"
    HorizSync   5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
    Option "PreferredMode" "1920x1080"
    Option "Primary" "true"
EndSection
Section "Monitor"
    Identifier  "second"
    HorizSync   5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Modeline $modeline
    Option "PreferredMode" "$second"
    Option "Enable"  "true"
    Option "RightOf" "first"
EndSection
Section "Screen"
    Identifier   "screen0"
    Device       "dummy0"
    Monitor      "first"
    DefaultDepth 24
    SubSection "Display"
        Depth   24
        Modes   "1920x1080" "$second"
        Virtual $((1920 + ${second%x*})) 1080
    EndSubSection
EndSection
CONF
numbers=$folder/display
: >"$numbers"
Xorg -config "$folder/xorg.conf" -noreset -nolisten tcp -logfile "$folder/Xorg.log" -displayfd 3 \
  3>"$numbers" >"$folder/Xorg.out" 2>&1 &
server=$!
source "$(dirname "$0")/display.sh"
if ! take_display "$numbers" "$server"; then
  echo "two_monitors.sh: Xorg did not start" >&2
  cat "$folder/Xorg.out" >&2
  exit 1
fi
start_window_manager
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
