#!/usr/bin/env bash
# Installs what is missing, builds Kicklex and runs the whole test suite under
# a virtual X server; ends with the line "N passed, N failed".
#   scripts/test.sh              the plain build, in ./build
#   scripts/test.sh --sanitize   with AddressSanitizer and
#                                UndefinedBehaviorSanitizer, in ./build-sanitize:
#                                any report fails the test that made it
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
build=build
pace=(--num-processes 2)
if [ "${1:-}" = --sanitize ]; then
  build=build-sanitize
  # Leaks are looked for in every program; tests/lsan.supp names the
  # libraries that keep memory until the process ends, and why.
  # Whole stacks for every allocation, so that a leak shows who made it.
  export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=48:verify_asan_link_order=0
  export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # GLib hands its memory back to malloc at once, so the sanitizers see it.
  export G_SLICE=always-malloc G_DEBUG=gc-friendly
  # Every allocation costs a whole stack: the tests get more time. The build
  # of the install test is a plain one, which the plain run tests already.
  pace=(--num-processes 2 --timeout-multiplier 4 --no-suite install)
  export KICKLEX_TEST_TIME_FACTOR=4
elif [ -n "${1:-}" ]; then
  echo "usage: $0 [--sanitize]" >&2
  exit 2
fi
bash scripts/build.sh ${1:+"$1"}
rm -rf "$build/tests/results"
status=0
NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory dbus-run-session -- \
  bash tests/with_display.sh meson test -C "$build" --print-errorlogs "${pace[@]}" \
  2> >(grep -v 'Failed to set fd limit' >&2) || status=$?
python3 scripts/count-tests.py "$build" || status=1
exit "$status"
