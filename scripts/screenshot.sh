#!/usr/bin/env bash
# Starts the built game under its own Xvfb and D-Bus session, with a fresh
# home folder, and saves a PNG screenshot of the screen.
#   scripts/screenshot.sh OUT.png [WIDTHxHEIGHT] [light|dark] [BUILD_DIR]
# With --manual, saves the manual's pictures of the real windows (the options,
# a match, the settings, a match in the dark theme, the report, the editor,
# the import preview) into FOLDER, or without one those of every language of
# the manual into its folder:
#   scripts/screenshot.sh --manual [FOLDER] [BUILD_DIR]
set -euo pipefail
if [ "${1:-}" = --manual ]; then
  # Without a folder: the English pictures into data/help/pictures and each
  # language's into data/help/LANGUAGE/pictures, taken in that language.
  build=${3:-build}
  if [ -n "${2:-}" ]; then runs=("en:$2"); else
    runs=(en:data/help/pictures de:data/help/de/pictures es:data/help/es/pictures fr:data/help/fr/pictures
      it:data/help/it/pictures)
  fi
  for run in "${runs[@]}"; do
    folder=$(realpath -m "${run#*:}")
    mkdir -p "$folder"
    dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1200x24" env NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory \
      LANGUAGE="${run%%:*}" "$build/tools/manual-pictures" "$folder" 2>&1 | grep -v 'Failed to set fd limit'
    [ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
  done
  exit 0
fi
out=${1:?usage: screenshot.sh OUT.png [WIDTHxHEIGHT] [BUILD_DIR]}
size=${2:-1386x836}
theme=${3:-light}
build=${4:-build}
out=$(realpath -m "$out")
program=$(realpath "$build/src/kicklex")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
if [ "$theme" = dark ]; then
  mkdir -p "$home/.config/kicklex"
  printf '[General]\ndark_theme = True\n\n[Vocabulary]\n' >"$home/.config/kicklex/config.ini"
fi

inner() {
  HOME="$home" NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory "$program" &
  pid=$!
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Kicklex' >/dev/null 2>&1 && break
    sleep 0.1
  done
  window=$(xdotool search --onlyvisible --name '^Kicklex' | head -1)
  # Fill the screen as a window manager would maximise it.
  xdotool windowsize "$window" "${size%x*}" "${size#*x}" windowmove "$window" 0 0
  sleep 1.5
  import -window root "$out"
  kill "$pid"
}
export home program out size
# xvfb-run is a POSIX shell script, which drops exported bash functions.
dbus-run-session -- xvfb-run -a -s "-screen 0 ${size}x24" bash -c "$(declare -f inner); inner" 2>&1 |
  grep -v 'Failed to set fd limit' >&2 || true
echo "saved $out"
