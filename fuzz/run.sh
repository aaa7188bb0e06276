#!/usr/bin/env bash
# Builds a fuzz target with clang's libFuzzer (address and undefined-behaviour
# checks on) and runs it on its seed corpus for a while.
#   fuzz/run.sh TARGET [SECONDS]      e.g. fuzz/run.sh ini_reader 600
# Targets: ini_reader, list_reader, catalogue_reader, match_reader, text_importer,
# kvtml_importer.
# Without clang it builds the standalone driver and reads the corpus once.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz/run.sh TARGET [SECONDS]}
seconds=${2:-60}
out=build/fuzz
mkdir -p "$out" "$out/corpus-$target"
sources=(src/core/ini.cc src/core/preferences.cc src/core/text.cc src/core/catalogue.cc src/core/vocabulary.cc
  src/core/regular_file.cc src/core/match_record.cc src/core/encoding.cc src/core/import_text.cc
  src/core/imported.cc src/core/import_kvtml.cc)
flags=(-std=c++20 -O1 -g -Isrc $(pkg-config --cflags --libs glib-2.0))
if command -v clang++ >/dev/null; then
  clang++ -fsanitize=fuzzer,address,undefined "fuzz/$target.cc" "${sources[@]}" "${flags[@]}" -o "$out/$target"
  "$out/$target" -max_total_time="$seconds" -print_final_stats=1 "$out/corpus-$target" "fuzz/corpus/$target"
else
  g++ "fuzz/$target.cc" fuzz/standalone_main.cc "${sources[@]}" "${flags[@]}" -o "$out/$target"
  "$out/$target" "fuzz/corpus/$target"
fi
