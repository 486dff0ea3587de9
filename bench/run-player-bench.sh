#!/usr/bin/env bash
# Player timings, as medians over several runs:
#   - process start to the first painted slide of the demo's pictures (offscreen, and under Xvfb)
#   - switching between two 1920 x 1080 JPEG slides (decode, scale and paint)
#   - opening a generated 1,000-slide package with enciphered metadata
#   usage: bench/run-player-bench.sh [build-dir]     (default build/ in the repository)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
runs=${RUNS:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build_dir/tools/pack/velmorax-pack" build --from-pictures "$root/demo/pictures" \
  --player "$build_dir/app/velmorax-player" -o "$work/player" --quiet

# Milliseconds from process start to the first frame written by the player.
first_paint_median() {
  local prefix=("$@")
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    VELMORAX_FIRST_FRAME_PNG="$work/first.png" "${prefix[@]}" "$work/player" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
  done | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

offscreen=$(first_paint_median env QT_QPA_PLATFORM=offscreen)
echo "start to first painted slide, offscreen: ${offscreen} ms (median of $runs)"
if command -v xvfb-run >/dev/null; then
  xvfb=$(first_paint_median xvfb-run -a env QT_QPA_PLATFORM=xcb)
  echo "start to first painted slide, Xvfb:      ${xvfb} ms (median of $runs, including xvfb-run's own start)"
fi
"$build_dir/bench/player_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true 2>/dev/null \
  | grep -E "median|Benchmark|---"
