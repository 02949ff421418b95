#!/usr/bin/env bash
# Installs what is missing, builds everything and opens the application.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
app="$PWD/build/src/app/lunavia"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela gráfica: abrindo o Lunavia numa tela virtual (Xvfb)."
  exec xvfb-run -a "$app" "$@"
fi
exec "$app" "$@"
