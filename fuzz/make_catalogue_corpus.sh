#!/usr/bin/env bash
# Makes the catalogue reader's seed corpus with msgfmt: the Latin catalogue in
# both byte orders, a small one with a plural entry and a context, and one
# with a hash table; then a few broken copies (cut short, wrong magic).
#   fuzz/make_catalogue_corpus.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz/corpus/catalogue_reader
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f "$out"/*.mo
msgfmt --no-hash -o "$out/latin-little.mo" po/va.po
msgfmt --no-hash --endianness=big -o "$out/latin-big.mo" po/va.po
cat >"$work/small.po" <<'PO'
msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "Goal!"
msgstr "Tor!"

msgid "{} pair"
msgid_plural "{} pairs"
msgstr[0] "{} Paar"
msgstr[1] "{} Paare"

msgctxt "menu"
msgid "Quit"
msgstr "Beenden"

msgid "Untranslated"
msgstr ""
PO
msgfmt -o "$out/small-hashed.mo" "$work/small.po"
msgfmt --no-hash --endianness=big -o "$out/small-big.mo" "$work/small.po"
head -c 40 "$out/small-hashed.mo" >"$out/cut-short.mo"
{ printf 'XXXX'; tail -c +5 "$out/small-big.mo"; } >"$out/wrong-magic.mo"
ls -l "$out"
