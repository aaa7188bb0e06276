#!/usr/bin/env bash
# Configures (once) and builds Kicklex.
#   scripts/build.sh              in ./build
#   scripts/build.sh --sanitize   in ./build-sanitize, with AddressSanitizer
#                                 and UndefinedBehaviorSanitizer; any report
#                                 of undefined behaviour ends the program
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-} in
  "") dir=build options=() ;;
  --sanitize)
    dir=build-sanitize
    options=(-Db_sanitize=address,undefined -Db_lundef=false -Dcpp_args=-fno-sanitize-recover=all
      -Dc_args=-fno-sanitize-recover=all) ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
[ -f "$dir/build.ninja" ] || meson setup "$dir" "${options[@]}"
meson compile -C "$dir"
