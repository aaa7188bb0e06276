#!/usr/bin/env bash
# The Debian package installed like any package: apt-get installs it on this
# machine, the installed program starts, plays a sound and opens its manual,
# and apt-get purge leaves none of the package's files behind. Needs root.
#   tests/e2e/package.sh build-package/kicklex_VERSION_amd64.deb
source "$(dirname "$0")/lib.sh"
own_session "$@"
deb=$(realpath "${1:?usage: package.sh PACKAGE.deb}")
fresh_home
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

if ! DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "$deb" \
  >"$HOME/apt.log" 2>&1; then
  cat "$HOME/apt.log"
  fail "apt-get installs the package"
  finish
fi
echo "ok: apt-get installs $(basename "$deb")"
files=$(dpkg -L kicklex)
for file in /usr/games/kicklex /usr/share/kicklex/ui/game.ui /usr/share/kicklex/ui/import.ui \
  /usr/share/kicklex/pixmaps/football_field.svg /usr/share/kicklex/sounds/kickoff.wav \
  /usr/share/kicklex/lists/Latin-English.csv /usr/share/kicklex/help/index.html \
  /usr/share/kicklex/help/pictures/match.png /usr/share/kicklex/help/de/index.html \
  /usr/share/kicklex/help/fr/pictures/editor.png /usr/share/locale/de/LC_MESSAGES/kicklex.mo \
  /usr/share/locale/va/LC_MESSAGES/kicklex.mo /usr/share/applications/org.kicklex.Kicklex.desktop \
  /usr/share/metainfo/org.kicklex.Kicklex.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/org.kicklex.Kicklex.svg /usr/share/man/man6/kicklex.6.gz \
  /usr/share/doc/kicklex/copyright; do
  check "$file is installed" grep -qx "$file" <<<"$files"
done
check "nothing is installed outside /usr" bash -c '! grep -v "^/usr\(/\|$\)" <<<"$1" | grep -v "^/\.$"' - "$files"

program=/usr/games/kicklex
locations=$(KICKLEX_PRINT_LOCATIONS=1 "$program")
check "the installed program knows it is installed" grep -qx "installed=true" <<<"$locations"
check "it takes its data from /usr/share/kicklex" grep -qx "data=/usr/share/kicklex" <<<"$locations"
check "the installed program starts and draws its window" \
  bash -c 'KICKLEX_FIRST_FRAME=1 timeout 30 "$1" | grep -q "^first-frame "' - "$program"

# F1 opens the manual in the browser, here a script of the test's own that
# writes down what it is given; a match kicked off through the accessibility
# bus then plays the kick-off sound: GStreamer's log names the file it opens.
mkdir -p "$HOME/.config/kicklex" "$HOME/.local/share/applications" "$HOME/bin"
printf '[General]\ntimer_length = 1\n\n[Vocabulary]\ndefault_file = /usr/share/kicklex/lists/Latin-English.csv\n' \
  >"$HOME/.config/kicklex/config.ini"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/opened"\n' "$HOME" >"$HOME/bin/browser"
chmod +x "$HOME/bin/browser"
printf '[Desktop Entry]\nType=Application\nName=Browser\nExec=%s/bin/browser %%u\nMimeType=text/html;\n' "$HOME" \
  >"$HOME/.local/share/applications/test-browser.desktop"
printf '[Default Applications]\ntext/html=test-browser.desktop\n' >"$HOME/.config/mimeapps.list"
GST_DEBUG=filesrc:5,uridecodebin:4 GST_DEBUG_NO_COLOR=1 GST_DEBUG_FILE=$HOME/gstreamer.log \
  env -u NO_AT_BRIDGE "$program" 2>"$HOME/errors" &
pid=$!
window=$(windows_of "$pid" | head -1)
xdotool windowfocus --sync "$window" key F1 2>/dev/null
for _ in $(seq 100); do [ -s "$HOME/opened" ] && break; sleep 0.1; done
# The desktop hands a local file to the browser as its path or its address.
check "F1 opens the installed manual" grep -qx -e /usr/share/kicklex/help/index.html \
  -e file:///usr/share/kicklex/help/index.html "$HOME/opened" ||
  cat "$HOME/opened" 2>/dev/null
match=$(/usr/bin/python3 "$(dirname "$0")/atspi.py" start-match Lions Tigers "" 2>&1)
check "a match kicks off in the installed program" grep -qx "match: kicked off" <<<"$match" || echo "$match"
check "the kick-off sound is played from the installed data" grep -q "/usr/share/kicklex/sounds/kickoff.wav" \
  "$HOME/gstreamer.log"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

if ! DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get purge -y -qq kicklex >"$HOME/apt.log" 2>&1; then
  cat "$HOME/apt.log"
  fail "apt-get purges the package"
fi
check "the package is gone" bash -c '! dpkg -s kicklex >/dev/null 2>&1'
left=$(while read -r file; do [ -f "$file" ] || [ -L "$file" ] && echo "$file"; done <<<"$files")
check "none of its files is left" test -z "$left" || echo "$left"
check "what the user's home holds stays theirs" test -f "$HOME/.config/kicklex/config.ini"
finish
