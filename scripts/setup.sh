#!/usr/bin/env bash
# Installs, only when missing, every Debian 12 package needed to build, run and test Lunavia.
# Idempotent: a second run installs nothing. Needs root (or sudo) for apt-get.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config make
  qt6-base-dev libgl-dev qt6-translations-l10n
  firebird3.0-server-core firebird-dev firebird3.0-utils
  libmariadb-dev mariadb-server mariadb-client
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
echo "Instalando pacotes: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# The server packages must not start services of their own at install time on build machines.
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod +x /usr/sbin/policy-rc.d
  trap '$SUDO rm -f /usr/sbin/policy-rc.d' EXIT
fi
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
