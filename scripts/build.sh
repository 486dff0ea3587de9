#!/usr/bin/env bash
# Installs what the project needs (once), configures and builds everything into build/.
# Extra arguments go to cmake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build_dir=${VELMORAX_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build_dir" -G Ninja -DVELMORAX_WERROR=ON "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
