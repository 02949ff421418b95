#!/usr/bin/env bash
# Configures and builds into ./build (shared by run.sh, test.sh and package.sh).
#   build.sh               builds everything (application, tests, benchmarks)
#   build.sh TARGET...     builds only the named targets and what they need
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build "${targets[@]}" --parallel "$(nproc)"
