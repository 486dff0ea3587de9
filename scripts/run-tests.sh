#!/usr/bin/env bash
# Builds everything and runs the whole test suite: once in the normal build, then again in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/), which also
# replays the fuzzing regression inputs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VELMORAX_BUILD_DIR:-$root/build}
sanitize_dir=${VELMORAX_SANITIZE_BUILD_DIR:-$root/build-sanitize}

"$root/scripts/build.sh"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 600

VELMORAX_BUILD_DIR=$sanitize_dir "$root/scripts/build.sh" -DVELMORAX_SANITIZE=ON -DVELMORAX_BENCH=OFF
ctest --test-dir "$sanitize_dir" --output-on-failure -j "$(nproc)" --timeout 900
