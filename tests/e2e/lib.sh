# Shared by the end-to-end tests: each runs the real program on an X server
# and in a D-Bus session of its own, with a fresh home folder.

set -uo pipefail

# Re-runs the calling script on its own X server and in its own D-Bus session.
own_session() {
  if [ -z "${KICKLEX_E2E_INNER:-}" ]; then
    export KICKLEX_E2E_INNER=1
    exec dbus-run-session -- bash "$(dirname "${BASH_SOURCE[0]}")/../with_display.sh" bash "$0" "$@" \
      2> >(grep -v 'Failed to set fd limit' >&2)
  fi
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    fail "$what"
    return 1
  fi
}
finish() {
  [ "$failures" -eq 0 ] && echo "all checks passed" || echo "$failures check(s) failed"
  exit $((failures > 0))
}

# A home folder of its own for each call; all of them go at the end.
homes=()
fresh_home() {
  HOME=$(mktemp -d)
  homes+=("$HOME")
  export HOME NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
  trap 'rm -rf "${homes[@]}"' EXIT
}

# The visible windows of a process, waiting up to 30 s for the first one.
windows_of() {
  local pid=$1
  for _ in $(seq 300); do
    if xdotool search --onlyvisible --pid "$pid" 2>/dev/null; then return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to $2 seconds for process $1 to end; its exit status goes to $status.
wait_for_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}
