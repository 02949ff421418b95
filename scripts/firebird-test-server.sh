#!/usr/bin/env bash
# A private Firebird 3 server for the tests.
#
#   firebird-test-server.sh start DIR   creates DIR once (configuration, security database, lock
#                                       and temporary folders), starts Debian's Firebird server
#                                       on a free port of 127.0.0.1 only and waits until it
#                                       accepts SYSDBA
#   firebird-test-server.sh stop DIR    shuts it down, killing it when it does not stop in time
#
# SYSDBA has the password "violetbox"; a second user LUNAVIA has the password "lua-nova". The
# port is written to DIR/port. DIR/root is the server's root folder: a client library started
# with FIREBIRD=DIR/root reaches this server for "127.0.0.1:path" without naming the port.
# Both commands are idempotent. Nothing outside DIR is touched: when run as root the server's
# log file, which Debian's build always writes under /var/log/firebird, is redirected into DIR
# (a private mount) so that the system's own Firebird log stays as it was.
set -euo pipefail

PASSWORD=violetbox
START_WAIT_SECONDS=30
STOP_WAIT_SECONDS=20
SYSTEM_ROOT=/usr/lib/x86_64-linux-gnu/firebird/3.0
SERVER=/usr/sbin/firebird

usage() {
  echo "uso: $0 start|stop DIR" >&2
  exit 2
}

[ $# -eq 2 ] || usage
ACTION=$1
mkdir -p "$2"
DIR=$(cd "$2" && pwd)
ROOT=$DIR/root
PIDFILE=$DIR/firebird.pid
PORTFILE=$DIR/port
LOG=$DIR/log
READY=$DIR/.lunavia-ready

export FIREBIRD=$ROOT
export FIREBIRD_LOCK=$DIR/lock
export FIREBIRD_TMP=$DIR/tmp

# The pid of our server when it runs: a pid file left behind may name a pid now used by
# another process, so only a process whose environment names our root counts.
server_pid() {
  local pid
  [ -f "$PIDFILE" ] || return 1
  pid=$(cat "$PIDFILE" 2>/dev/null) || return 1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 1
  tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF -- "FIREBIRD=$ROOT" || return 1
  echo "$pid"
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# True when the server accepts SYSDBA with our password.
answers() {
  [ -f "$PORTFILE" ] || return 1
  printf 'select 1 from rdb$database;\n' |
    isql-fb -q -user SYSDBA -password "$PASSWORD" "127.0.0.1/$(cat "$PORTFILE"):security.db" \
      >/dev/null 2>&1
}

write_config() {
  local port=$1
  cat >"$ROOT/firebird.conf" <<CONF
# Private test server: loopback only, its own security database and folders.
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $DIR/security3.fdb
AuthServer = Srp
AuthClient = Srp
UserManager = Srp
WireCrypt = Enabled
ServerMode = Super
TempDirectories = $DIR/tmp
CONF
  echo "$port" >"$PORTFILE"
}

# Configuration folder, messages, character sets and the security database with SYSDBA and LUNAVIA; made once.
install_root() {
  rm -rf "$ROOT" "$DIR/security3.fdb" "$DIR/lock" "$DIR/tmp"
  mkdir -p "$ROOT" "$DIR/lock" "$DIR/tmp" "$LOG"
  cp "$SYSTEM_ROOT/plugins.conf" "$ROOT/plugins.conf"
  ln -s "$SYSTEM_ROOT/firebird.msg" "$ROOT/firebird.msg"
  # The character sets (WIN1252 among them) live in $(root)/intl/libfbintl.so. It is copied,
  # not linked: the engine matches the module by its resolved path, and a link resolving
  # elsewhere leaves every character set of the module undefined.
  mkdir -p "$ROOT/intl"
  cp "$SYSTEM_ROOT/intl/fbintl.conf" "$SYSTEM_ROOT/intl/libfbintl.so" "$ROOT/intl/"
  ln -s "$SYSTEM_ROOT/plugins" "$ROOT/plugins"
  echo "security.db = $DIR/security3.fdb" >"$ROOT/databases.conf"
  write_config 3050
  if ! printf "%s\n" \
    "create database '$DIR/security3.fdb' user 'SYSDBA';" \
    "create user SYSDBA password '$PASSWORD' using plugin Srp;" \
    "create user LUNAVIA password 'lua-nova' using plugin Srp;" \
    "commit;" | isql-fb -q >"$DIR/install.log" 2>&1; then
    echo "Não foi possível criar a base de segurança do Firebird de teste; veja $DIR/install.log:" >&2
    tail -n 20 "$DIR/install.log" >&2
    exit 1
  fi
  touch "$READY"
}

free_port() {
  local port tries=0
  while [ $tries -lt 50 ]; do
    port=$((30000 + RANDOM % 20000))
    if ! port_in_use "$port"; then
      echo "$port"
      return 0
    fi
    tries=$((tries + 1))
  done
  echo "Nenhuma porta livre encontrada para o Firebird de teste." >&2
  exit 1
}

# Starts the server detached from the caller's terminal and pipes (a test runner waiting for
# this script's output must not wait for the server). As root, in a private mount namespace
# where /var/log/firebird is DIR/log.
launch() {
  if [ "$(id -u)" -eq 0 ] && [ -d /var/log/firebird ] &&
    unshare -m --propagation private true 2>/dev/null; then
    setsid unshare -m --propagation private sh -c \
      'mount --bind "$1" /var/log/firebird && exec "$2"' sh "$LOG" "$SERVER" \
      </dev/null >>"$DIR/server.out" 2>&1 &
  else
    setsid "$SERVER" </dev/null >>"$DIR/server.out" 2>&1 &
  fi
  echo $! >"$PIDFILE"
}

start() {
  if server_pid >/dev/null && answers; then
    return 0
  fi
  if server_pid >/dev/null; then stop; fi
  [ -f "$READY" ] || install_root
  local attempt
  for attempt in 1 2 3; do
    write_config "$(free_port)"
    launch
    local waited=0
    until answers; do
      if ! server_pid >/dev/null; then break; fi
      if [ $waited -ge $((START_WAIT_SECONDS * 10)) ]; then
        echo "O servidor Firebird de teste não respondeu em ${START_WAIT_SECONDS}s." >&2
        stop
        exit 1
      fi
      sleep 0.1
      waited=$((waited + 1))
    done
    if server_pid >/dev/null; then
      echo "Servidor Firebird de teste pronto em 127.0.0.1/$(cat "$PORTFILE")"
      return 0
    fi
    # Ended at start (most likely the port was taken meanwhile): try another port.
  done
  echo "O servidor Firebird de teste terminou ao iniciar; final de $DIR/server.out:" >&2
  tail -n 20 "$DIR/server.out" >&2 || true
  exit 1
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
      echo "O servidor Firebird de teste não parou em ${STOP_WAIT_SECONDS}s; encerrando à força." >&2
      kill -KILL "$pid" 2>/dev/null || true
    fi
  fi
  rm -f "$PIDFILE"
}

case "$ACTION" in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
