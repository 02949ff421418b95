#!/usr/bin/env bash
# Installs, only when missing, every Debian 12 package needed to build, run, test and package
# Lunavia. Idempotent: a second run installs nothing. Needs root (or sudo) for apt-get.
#
# Database servers are installed as programs only: the tests start private MariaDB and
# Firebird servers of their own (scripts/mariadb-test-server.sh, scripts/firebird-test-server.sh)
# and no system-wide server is started now or enabled at boot.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config make
  qt6-base-dev libgl-dev qt6-translations-l10n
  firebird3.0-server-core firebird-dev firebird3.0-utils firebird3.0-server
  libmariadb-dev mariadb-server-core mariadb-client
  googletest libgtest-dev zlib1g-dev
  xvfb xauth fonts-dejavu-core fonts-noto-color-emoji time
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
log=$(mktemp "${TMPDIR:-/tmp}/lunavia-setup.XXXXXX.log")
echo "Instalando pacotes do Debian: ${missing[*]}"
echo "(detalhes em $log)"
export DEBIAN_FRONTEND=noninteractive

# Runs apt-get with its output in the log; on failure shows the end of the log.
apt_quiet() {
  if ! $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o Dpkg::Use-Pty=0 "$@" >>"$log" 2>&1
  then
    echo "apt-get $1 falhou; final de $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
}

apt_quiet update
# The server packages must not start services of their own at install time on build machines.
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod +x /usr/sbin/policy-rc.d
  trap '$SUDO rm -f /usr/sbin/policy-rc.d' EXIT
fi
apt_quiet install --no-install-recommends "${missing[@]}"

# The Firebird server package enables its system service; the tests run a private server
# instead, so the system one stays off at boot too.
if [ -x /etc/init.d/firebird3.0 ]; then
  $SUDO update-rc.d firebird3.0 disable >>"$log" 2>&1 || true
  if command -v deb-systemd-helper >/dev/null; then
    $SUDO deb-systemd-helper disable firebird3.0.service >>"$log" 2>&1 || true
  fi
fi
echo "Pacotes instalados."
