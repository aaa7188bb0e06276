#!/usr/bin/env bash
# Compiles the Windows layer with Debian's MinGW-w64 cross compiler, warnings
# as errors, and links it with a small program that calls all of it. The
# Windows files must not include a toolkit header.
#   check_windows.sh SOURCE_ROOT BUILD_FOLDER
set -euo pipefail
source_root=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)/windows-check
compiler=x86_64-w64-mingw32-g++
if ! command -v "$compiler" > /dev/null; then
  echo "$compiler is missing: run scripts/install-deps.sh test" >&2
  exit 1
fi

cd "$source_root/src"
windows_files=(platform/*_windows.cc)
if grep -nE '#include *[<"](gtk|gdk|glib|gio|gst)' "${windows_files[@]}"; then
  echo "a Windows file includes a toolkit header" >&2
  exit 1
fi

mkdir -p "$out"
objects=()
for file in "${windows_files[@]}" platform/sound.cc core/platform.cc core/text.cc "$source_root/tests/windows/link_check.cc"; do
  object=$out/$(basename "$file" .cc).o
  "$compiler" -std=c++20 -Wall -Wextra -Wpedantic -Wconversion -Werror -I . -c "$file" -o "$object"
  objects+=("$object")
done
"$compiler" -static -o "$out/link_check.exe" "${objects[@]}" -lwinmm -ladvapi32
echo "compiled and linked for Windows: ${windows_files[*]}"
