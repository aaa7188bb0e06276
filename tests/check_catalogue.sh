#!/usr/bin/env bash
# The catalogues keep up with the program: every file with texts is listed
# for translation, and every text of the current sources and window
# definitions is in each catalogue of po/LINGUAS, translated and not fuzzy.
#   check_catalogue.sh SOURCE_ROOT
set -uo pipefail
cd "$1" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

grep -v '^#' po/POTFILES.in | sed '/^$/d' | sort >"$work/listed"
{ ls data/*.desktop.in data/*.metainfo.xml.in data/ui/*.ui; grep -rl --include='*.cc' --include='*.h' '_("' src; } |
  sort >"$work/with-texts"
if ! diff -u "$work/with-texts" "$work/listed"; then
  echo "FAIL: po/POTFILES.in must list exactly the window definitions, the desktop files and the sources with texts"
  status=1
fi

xgettext --from-code=UTF-8 --keyword=_ --files-from="$work/with-texts" --output="$work/kicklex.pot" || exit 1
for language in $(grep -v '^#' po/LINGUAS); do
  msgmerge --quiet --no-fuzzy-matching "po/$language.po" "$work/kicklex.pot" --output-file="$work/$language.po" || exit 1
  statistics=$(msgfmt --check --statistics --output-file=/dev/null "$work/$language.po" 2>&1) || status=1
  echo "$language: $statistics"
  if ! grep -Eq '^[0-9]+ translated messages\.$' <<<"$statistics"; then
    echo "FAIL: po/$language.po must translate every text, with none fuzzy:"
    msgattrib --only-fuzzy --no-obsolete "$work/$language.po" 2>/dev/null | grep '^msgid' | head -20
    msgattrib --untranslated --no-obsolete "$work/$language.po" | grep '^msgid' | grep -v '^msgid ""$' | head -20
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "every catalogue is complete"
exit "$status"
