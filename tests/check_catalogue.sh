#!/usr/bin/env bash
# The catalogues keep up with the program: every file with texts is listed
# for translation, and every text of the current sources and window
# definitions is in each catalogue of po/LINGUAS, translated and not fuzzy;
# likewise every text of the manual's pages in each catalogue of po/manual,
# with the markup of the English text.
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
python3 scripts/manual_po.py pot data/help/*.html >"$work/manual.pot" || exit 1
if ! diff -q <(grep '^msgid' po/manual/manual.pot) <(grep '^msgid' "$work/manual.pot") >/dev/null; then
  echo "FAIL: po/manual/manual.pot must hold the manual's texts as they are: scripts/manual_po.py pot data/help/*.html"
  status=1
fi
for catalogue in po/manual/*.po; do
  language=$(basename "$catalogue" .po)
  msgmerge --quiet --no-fuzzy-matching "$catalogue" "$work/manual.pot" --output-file="$work/manual-$language.po" || exit 1
  statistics=$(msgfmt --check --statistics --output-file="$work/manual-$language.mo" "$work/manual-$language.po" 2>&1) ||
    status=1
  echo "manual $language: $statistics"
  if ! grep -Eq '^[0-9]+ translated messages\.$' <<<"$statistics" ||
    ! python3 scripts/manual_po.py check "$work/manual.pot" "$work/manual-$language.mo"; then
    echo "FAIL: $catalogue must translate every text of the manual, with none fuzzy, keeping its markup"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "every catalogue is complete"
exit "$status"
