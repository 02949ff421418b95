#!/usr/bin/env bash
# Checks the private server script: start is idempotent, the server answers root with its
# password only, stop is idempotent and leaves no process, a second start reuses the data,
# and a folder too deep for a Unix socket path still works.
# Usage: server_script_test.sh SCRIPT WORKDIR
set -uo pipefail
SCRIPT=$1
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK"
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

query() { # DIR PASSWORD SQL
  # A deep DIR has its socket elsewhere, behind the link DIR/mysqld.sock.
  mariadb --no-defaults --connect-timeout=5 --socket="$(readlink -f "$1/mysqld.sock")" -uroot \
    --password="$2" \
    -N -B -e "$3" 2>/dev/null
}

check_server() { # DIR
  local dir=$1 pid pid2 started
  bash "$SCRIPT" start "$dir" >/dev/null || fail "first start of $dir"
  pid=$(cat "$dir/mysqld.pid" 2>/dev/null)
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || fail "no server process after start"
  [ "$(query "$dir" violetbox 'SELECT 6*7')" = "42" ] || fail "root with password violetbox"
  if [ ${#dir} -gt 100 ]; then
    [ -L "$dir/mysqld.sock" ] || fail "deep folder: the socket is not a link to a short path"
  fi
  query "$dir" "" "SELECT 1" >/dev/null && fail "root without password was accepted"

  started=$(date +%s%N)
  bash "$SCRIPT" start "$dir" >/dev/null || fail "second start of $dir"
  [ $(( ($(date +%s%N) - started) / 1000000 )) -lt 3000 ] || fail "second start not quick"
  pid2=$(cat "$dir/mysqld.pid" 2>/dev/null)
  [ "$pid2" = "$pid" ] || fail "second start replaced the server ($pid -> $pid2)"

  bash "$SCRIPT" stop "$dir" || fail "stop of $dir"
  kill -0 "$pid" 2>/dev/null && fail "server process $pid still alive after stop"
  [ -e "$dir/mysqld.sock" ] && fail "socket left after stop"
  bash "$SCRIPT" stop "$dir" || fail "second stop of $dir"

  # Data kept: a schema made before the restart is still there.
  bash "$SCRIPT" start "$dir" >/dev/null || fail "restart of $dir"
  query "$dir" violetbox "CREATE DATABASE IF NOT EXISTS kept" >/dev/null || fail "create schema"
  bash "$SCRIPT" stop "$dir" || fail "stop after restart"
  bash "$SCRIPT" start "$dir" >/dev/null || fail "second restart of $dir"
  [ "$(query "$dir" violetbox "SHOW DATABASES LIKE 'kept'")" = "kept" ] || fail "data not kept"
  bash "$SCRIPT" stop "$dir" || fail "final stop of $dir"
}

trap 'bash "$SCRIPT" stop "$WORK/short" >/dev/null 2>&1; bash "$SCRIPT" stop "$DEEP" >/dev/null 2>&1' EXIT
DEEP=$WORK/$(printf 'a%.0s' {1..60})/$(printf 'b%.0s' {1..60})

check_server "$WORK/short"
check_server "$DEEP"
[ -L "$DEEP/mysqld.sock" ] && fail "deep folder: socket link left after stop"

if [ $failures -eq 0 ]; then
  echo "mariadb-test-server.sh: all checks passed"
  exit 0
fi
exit 1
