#!/usr/bin/env bash
# Installs what is missing, builds the application and the demo generator (nothing else) and
# opens the application.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh lunavia lunavia-demo
app="$PWD/build/src/app/lunavia"
# Demo databases to try every mode on, made once in ./demo (NOVO.FDB, VELHO.FDB, AUDITORIA.FDB).
if [ ! -e "$PWD/demo/NOVO.FDB" ]; then
  echo "Criando bancos de demonstração em $PWD/demo ..."
  "$PWD/build/src/erpdb/lunavia-demo" "$PWD/demo"
fi
# The window starts with the demo databases filled in, unless the caller chose others.
export LUNAVIA_BANCO_NOVO="${LUNAVIA_BANCO_NOVO:-$PWD/demo/NOVO.FDB}"
export LUNAVIA_BANCO_VELHO="${LUNAVIA_BANCO_VELHO:-$PWD/demo/VELHO.FDB}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela gráfica: abrindo o Lunavia numa tela virtual (Xvfb)."
  exec xvfb-run -a "$app" "$@"
fi
exec "$app" "$@"
