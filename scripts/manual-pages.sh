#!/usr/bin/env bash
# Renders every page of the built manual in one language as a browser shows
# it (headless Chromium, which it installs where it is missing), a PNG for
# each page, to look at a translation the way a teacher reads it.
#   scripts/manual-pages.sh LANGUAGE OUT_FOLDER [BUILD_DIR]
#   e.g. scripts/manual-pages.sh de /tmp/manual-de     (en: the English pages)
set -euo pipefail
cd "$(dirname "$0")/.."
language=${1:?usage: manual-pages.sh LANGUAGE OUT_FOLDER [BUILD_DIR]}
out=$(realpath -m "${2:?usage: manual-pages.sh LANGUAGE OUT_FOLDER [BUILD_DIR]}")
build=${3:-build}
help=$(realpath "$build/data/help")
[ "$language" = en ] || help=$help/$language
[ -f "$help/index.html" ] || { echo "manual-pages.sh: no manual in $help; build first" >&2; exit 1; }
if ! command -v chromium >/dev/null; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends chromium
fi
mkdir -p "$out"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
# A closed network: nothing of Chromium's own is fetched in the background.
for page in "$help"/*.html; do
  name=$(basename "$page" .html)
  timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync --hide-scrollbars \
    --user-data-dir="$profile" --window-size=1200,2400 --screenshot="$out/$name.png" "file://$page" 2>/dev/null
  echo "$out/$name.png"
done
