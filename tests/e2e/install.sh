#!/usr/bin/env bash
# `meson install` into any prefix gives a program that uses the installed
# data and knows it is installed; the program built in the build tree uses
# the build tree's data and knows it is not.
source "$(dirname "$0")/lib.sh"
own_session "$@"
source_root=$1
build_program=$2
fresh_home

work=$(mktemp -d)
trap 'rm -rf "$HOME" "$work"' EXIT
prefix="$work/prefix with blank"
if meson setup "$work/build" "$source_root" --prefix="$prefix" -Dtests=false >"$work/log" 2>&1 &&
  meson install -C "$work/build" >>"$work/log" 2>&1; then
  echo "ok: built and installed into $prefix"
else
  cat "$work/log"
  fail "build and install into a prefix"
  finish
fi

locations=$(KICKLEX_PRINT_LOCATIONS=1 "$prefix/bin/kicklex")
check "the installed program knows it is installed" grep -qx "installed=true" <<<"$locations"
check "it takes its data from the prefix" grep -qx "data=$prefix/share/kicklex" <<<"$locations"
check "and its catalogues from the prefix" grep -qx "locale=$prefix/share/locale" <<<"$locations"
for file in ui/game.ui ui/about.ui ui/shortcuts.ui ui/kicklex.css pixmaps/football_field.svg lists/Latin-English.csv \
  help/index.html help/pictures/match.png help/pictures/answer.png help/de/index.html help/de/pictures/match.png \
  help/it/report.html help/fr/pictures/import.png help/es/editor.html; do
  check "$file is installed" test -f "$prefix/share/kicklex/$file"
done
for file in applications/org.kicklex.Kicklex.desktop metainfo/org.kicklex.Kicklex.metainfo.xml \
  icons/hicolor/scalable/apps/org.kicklex.Kicklex.svg kicklex/sounds/kickoff.wav man/man6/kicklex.6; do
  check "$file is installed" test -f "$prefix/share/$file"
done
check "the Latin catalogue is installed" test -f "$prefix/share/locale/va/LC_MESSAGES/kicklex.mo"
check "the installed program starts and draws its window" \
  bash -c 'KICKLEX_FIRST_FRAME=1 timeout 30 "$1" | grep -q "^first-frame "' - "$prefix/bin/kicklex"

# Latin on a system whose C library lists its UTF-8 C locale as "C.utf8", as
# GNU libc does: the listing comes from a locale command of the test's own.
mkdir -p "$work/bin" "$HOME/.config/kicklex"
printf '#!/bin/sh\nprintf "C\\nC.utf8\\nPOSIX\\n"\n' >"$work/bin/locale"
chmod +x "$work/bin/locale"
printf '[General]\nlanguage = Latin\n\n[Vocabulary]\n' >"$HOME/.config/kicklex/config.ini"
# Driven from outside through the accessibility bus, which NO_AT_BRIDGE turns off.
PATH="$work/bin:$PATH" env -u NO_AT_BRIDGE "$prefix/bin/kicklex" &
program=$!
atspi=$(dirname "$0")/atspi.py
texts=$(/usr/bin/python3 "$atspi" texts 2>&1)
check "the main window speaks Latin" grep -qx "title: Kicklex – Pediludium vocabulorum" <<<"$texts" || echo "$texts"
check "and so does its phase button" grep -qx "button: Novus ludus" <<<"$texts"
settings=$(/usr/bin/python3 "$atspi" language-choosable Optiones 2>&1)
check "the installed program's settings offer the language choice" grep -qx "combo Lingua: sensitive" <<<"$settings" ||
  echo "$settings"
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null

build_root=$(dirname "$(dirname "$(realpath "$build_program")")")
locations=$(KICKLEX_PRINT_LOCATIONS=1 "$build_program")
check "the program in the build tree knows it is not installed" grep -qx "installed=false" <<<"$locations"
check "it takes its data from the build tree" grep -qx "data=$build_root/data" <<<"$locations"
finish
