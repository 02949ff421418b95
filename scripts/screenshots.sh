#!/usr/bin/env bash
# Builds the picture taker and saves PNG pictures of the window in each mode (also with the
# preview choice and busy with the cancel button), the dialogs (long title, long path with the
# copy button, closing during a run, the MySQL server settings, the save dialog in Portuguese),
# the analysis panel (also the question before preparing) and the dataset viewer, on a virtual
# screen (Xvfb). Usage:
# scripts/screenshots.sh [FOLDER]
# (default: build/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-$PWD/build/screenshots}"
build="${LUNAVIA_BUILD_DIR:-$PWD/build}"
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target lunavia_screenshots --parallel "$(nproc)"
mkdir -p "$out"
if [ -n "${DISPLAY:-}" ] && [ -z "${LUNAVIA_FORCE_XVFB:-}" ]; then
  QT_QPA_PLATFORM=xcb "$build/tests/gui/lunavia_screenshots" "$out"
else
  xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
    "$build/tests/gui/lunavia_screenshots" "$out"
fi
echo "Imagens em $out"
