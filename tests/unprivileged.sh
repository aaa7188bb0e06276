#!/usr/bin/env bash
# Runs a test program as an unprivileged user (root ignores file modes), on
# an X server of its own, and hands its GoogleTest report back.
#   unprivileged.sh PROGRAM [ARGUMENTS]
set -uo pipefail
report=${GTEST_OUTPUT#json:}
display=$(dirname "$0")/with_display.sh
if [ "$(id -u)" -ne 0 ]; then
  exec bash "$display" "$@"
fi
work=$(mktemp -d)
chmod 0777 "$work"
setpriv --reuid=65534 --regid=65534 --clear-groups \
  env HOME="$work" TMPDIR="$work" GTEST_OUTPUT="json:$work/report.json" \
  bash "$display" "$@"
status=$?
[ -n "$report" ] && [ -f "$work/report.json" ] && cp "$work/report.json" "$report"
rm -rf "$work"
exit "$status"
