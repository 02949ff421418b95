#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks too) and runs every test.
# The tests start their own MariaDB and Firebird servers and stop them at the end; the run log
# of the program runs they make goes into build/test-state, not into the user's own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export XDG_STATE_HOME="$PWD/build/test-state"
cd build
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
