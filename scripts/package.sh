#!/usr/bin/env bash
# Builds the application and its Debian package into ./build/pacote:
#   bash scripts/package.sh
# Install it with: sudo apt install ./build/pacote/lunavia_<versão>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh lunavia
out="$PWD/build/pacote"
mkdir -p "$out"
(cd build && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
ls "$out"/lunavia_*.deb
