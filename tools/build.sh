#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $TQ_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TQ_BUILD_DIR:-$root/build}"
"$root/tools/deps.sh"
cmake -S "$root" -B "$build" -G Ninja ${TQ_CMAKE_ARGS:-}
cmake --build "$build" --parallel "${TQ_JOBS:-$(nproc)}"
