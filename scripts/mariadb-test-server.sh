#!/usr/bin/env bash
# A private MariaDB server for the tests.
#
#   mariadb-test-server.sh start DIR   creates DIR/data once, starts the server on the socket
#                                      DIR/mysqld.sock (no TCP) and waits until it answers
#   mariadb-test-server.sh stop DIR    shuts it down, killing it when it does not stop in time
#
# root@localhost has the password "violetbox". Both commands are idempotent: starting a
# running server or stopping a stopped one does nothing. Works as root (the server then runs
# with --user=root) and as a normal user. Nothing outside DIR is touched, except a socket in
# the temporary folder when DIR is too deep for a Unix socket path: DIR/mysqld.sock is then a
# link to it, and clients must connect to the link's target (a socket address cannot hold the
# long path).
set -euo pipefail

PASSWORD=violetbox
START_WAIT_SECONDS=60
STOP_WAIT_SECONDS=30

usage() {
  echo "uso: $0 start|stop DIR" >&2
  exit 2
}

[ $# -eq 2 ] || usage
ACTION=$1
mkdir -p "$2"
DIR=$(cd "$2" && pwd)
DATA=$DIR/data
SOCKET=$DIR/mysqld.sock
PIDFILE=$DIR/mysqld.pid
ERRLOG=$DIR/mysqld.err
READY=$DATA/.lunavia-ready

# Unix socket paths are limited to about 107 bytes; a deep DIR gets its socket in the
# temporary folder, reached through the link DIR/mysqld.sock.
REAL_SOCKET=$SOCKET
if [ ${#SOCKET} -gt 100 ]; then
  REAL_SOCKET=${TMPDIR:-/tmp}/lunavia-mariadb-$(printf '%s' "$DIR" | cksum | cut -d' ' -f1).sock
fi

USER_OPTION=()
if [ "$(id -u)" -eq 0 ]; then USER_OPTION=(--user=root); fi

SERVER_OPTIONS=(
  --datadir="$DATA"
  --skip-networking
  --skip-name-resolve
  --character-set-server=utf8mb4
  --collation-server=utf8mb4_general_ci
  --innodb-buffer-pool-size=64M
  --innodb-log-file-size=32M
  --innodb-flush-log-at-trx-commit=2
  --innodb-doublewrite=0
  --innodb-buffer-pool-dump-at-shutdown=0
  --innodb-buffer-pool-load-at-startup=0
)

# The pid of our server when it runs. A pid file left behind may name a pid now used by
# another process: only a mariadbd with our data folder counts.
server_pid() {
  local pid
  [ -f "$PIDFILE" ] || return 1
  pid=$(cat "$PIDFILE" 2>/dev/null) || return 1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 1
  tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | grep -qxF -- "--datadir=$DATA" || return 1
  echo "$pid"
}

# True when the server accepts root with our password (a ping would also pass on "access
# denied").
answers() {
  mariadb --no-defaults --connect-timeout=2 --socket="$REAL_SOCKET" -uroot --password="$PASSWORD" \
    -e "SELECT 1" >/dev/null 2>&1
}

# --force: without it mariadb-install-db refuses to run where the host name does not resolve
# (minimal containers and chroots without /etc/hosts); the server skips name resolution anyway.
install_data() {
  rm -rf "$DATA"
  mkdir -p "$DATA"
  if ! mariadb-install-db --no-defaults --force "${USER_OPTION[@]}" "${SERVER_OPTIONS[@]}" \
    --auth-root-authentication-method=normal --skip-test-db >"$DIR/install.log" 2>&1; then
    echo "mariadb-install-db falhou; veja $DIR/install.log:" >&2
    tail -n 30 "$DIR/install.log" >&2
    exit 1
  fi
}

# A fresh data folder has root@localhost without a password: give it ours.
set_root_password() {
  mariadb --no-defaults --connect-timeout=2 --socket="$REAL_SOCKET" -uroot \
    -e "ALTER USER 'root'@'localhost' IDENTIFIED BY '$PASSWORD'" >/dev/null 2>&1
}

start() {
  if server_pid >/dev/null && answers; then
    return 0
  fi
  if pid=$(server_pid); then
    # A server of ours that does not answer: restart it.
    stop
  fi
  [ -f "$READY" ] || install_data
  rm -f "$REAL_SOCKET" "$SOCKET" "$PIDFILE"
  if [ "$REAL_SOCKET" != "$SOCKET" ]; then ln -s "$REAL_SOCKET" "$SOCKET"; fi
  # Detached from the caller's terminal and pipes, so that a test runner waiting for the
  # output of this script does not wait for the server too.
  setsid mariadbd --no-defaults "${USER_OPTION[@]}" "${SERVER_OPTIONS[@]}" \
    --socket="$REAL_SOCKET" --pid-file="$PIDFILE" --log-error="$ERRLOG" \
    </dev/null >>"$DIR/mysqld.out" 2>&1 &
  local launched=$!
  local waited=0
  until answers || { [ ! -f "$READY" ] && set_root_password && touch "$READY"; }; do
    if ! kill -0 "$launched" 2>/dev/null && ! server_pid >/dev/null; then
      echo "O servidor MariaDB de teste terminou ao iniciar; final de $ERRLOG:" >&2
      tail -n 30 "$ERRLOG" >&2 || true
      exit 1
    fi
    if [ $waited -ge $((START_WAIT_SECONDS * 10)) ]; then
      echo "O servidor MariaDB de teste não respondeu em ${START_WAIT_SECONDS}s; final de $ERRLOG:" >&2
      tail -n 30 "$ERRLOG" >&2 || true
      stop
      exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  echo "Servidor MariaDB de teste pronto em $REAL_SOCKET"
}

stop() {
  local pid
  if pid=$(server_pid); then
    kill -TERM "$pid" 2>/dev/null || true
    local waited=0
    while kill -0 "$pid" 2>/dev/null && [ $waited -lt $((STOP_WAIT_SECONDS * 10)) ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
      echo "O servidor MariaDB de teste não parou em ${STOP_WAIT_SECONDS}s; encerrando à força." >&2
      kill -KILL "$pid" 2>/dev/null || true
      while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    fi
  fi
  rm -f "$PIDFILE" "$SOCKET"
  if [ "$REAL_SOCKET" != "$SOCKET" ]; then rm -f "$REAL_SOCKET"; fi
}

case "$ACTION" in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
