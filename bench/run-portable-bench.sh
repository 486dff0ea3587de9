#!/usr/bin/env bash
# Sizes and start times of self-contained files, plain against portable, on the demo's pictures:
#   - the shipped (stripped) player, and the plain self-contained file (goal: player <= 1 MB)
#   - the portable runtime: launcher plus compressed archive (goal: <= 45 MB)
#   - process start to the first painted slide (offscreen): the plain file, the portable file's
#     first start (unpacking into an empty cache) and its warm start (goal: warm within 50 ms of
#     the plain file)
#   usage: bench/run-portable-bench.sh [build-dir]     (default build/ in the repository)
#   LEVEL=N sets the archive's compression level (default 19, as shipped).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
runs=${RUNS:-7}
level=${LEVEL:-19}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pack="$build_dir/tools/pack/velmorax-pack"

"$pack" build --from-pictures "$root/demo/pictures" -o "$work/show.vmx" --quiet
"$pack" bundle "$work/show.vmx" -o "$work/plain"
"$pack" bundle "$work/show.vmx" --portable --compression-level "$level" -o "$work/portable" 2>/dev/null
package=$(stat -c %s "$work/show.vmx")
plain=$(stat -c %s "$work/plain")
portable=$(stat -c %s "$work/portable")
player=$((plain - package))
runtime=$((portable - package))
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1048576 }'; }
echo "shipped player:           $(mb "$player") (goal <= 1 MB); plain file $(mb "$plain") with a $(mb "$package") package"
echo "portable runtime:         $(mb "$runtime") (goal <= 45 MB, compression level $level); portable file $(mb "$portable")"

# Milliseconds from process start to the first frame the player writes.
start_ms() {
  local start end
  start=$(date +%s%N)
  env QT_QPA_PLATFORM=offscreen VELMORAX_FIRST_FRAME_PNG="$work/first.png" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

plain_ms=$(for ((i = 0; i < runs; i++)); do start_ms "$work/plain"; done | median)
first_ms=$(for ((i = 0; i < runs; i++)); do rm -rf "$work/cache"; start_ms env XDG_CACHE_HOME="$work/cache" "$work/portable"; done | median)
warm_ms=$(for ((i = 0; i < runs; i++)); do start_ms env XDG_CACHE_HOME="$work/cache" "$work/portable"; done | median)
echo "start to first slide:     plain ${plain_ms} ms, portable first start ${first_ms} ms, warm ${warm_ms} ms (medians of $runs)"
echo "warm start minus plain:   $((warm_ms - plain_ms)) ms (goal <= 50 ms)"
