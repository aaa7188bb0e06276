#!/usr/bin/env bash
# Installs what is missing, builds Kicklex and runs the whole test suite under
# a virtual X server; ends with the line "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
bash scripts/build.sh
rm -rf build/tests/results
status=0
NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory dbus-run-session -- \
  bash tests/with_display.sh meson test -C build --print-errorlogs --num-processes 2 \
  2> >(grep -v 'Failed to set fd limit' >&2) || status=$?
python3 scripts/count-tests.py build || status=1
exit "$status"
