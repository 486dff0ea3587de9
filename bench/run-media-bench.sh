#!/usr/bin/env bash
# Media timings as medians over several runs, with the ratios the media layer is held to:
#   - PlayMedia to the first video frame (goal: under 120 ms)
#   - enciphered against plain read throughput through the package source element (goal: 0.8)
#   - enciphered against plain playback as fast as the decoders go
#   usage: bench/run-media-bench.sh [build-dir]     (default build/ in the repository)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
runs=${RUNS:-5}
json=$(mktemp)
trap 'rm -f "$json"' EXIT
VELMORAX_AUDIO_SINK=fake "$build_dir/bench/media_bench" --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true --benchmark_format=json --benchmark_out="$json" >/dev/null 2>&1
python3 - "$json" <<'PY'
import json, sys
rows = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
def ms(name): return rows[name]["real_time"]
def rate(name): return rows[name]["bytes_per_second"] / 1e6
cipher = {"0": "plain", "1": "base", "2": "enhanced"}
for arg in ("0", "2"):
    print(f"PlayMedia to first video frame, {cipher[arg]:8}: {ms(f'BM_PlayMediaToFirstVideoFrame/{arg}/real_time'):7.1f} ms (goal < 120 ms)")
plain = rate("BM_SourceElementThroughput/0/real_time")
print(f"source element throughput, plain:    {plain:8.1f} MB/s")
for arg in ("1", "2"):
    r = rate(f"BM_SourceElementThroughput/{arg}/real_time")
    print(f"source element throughput, {cipher[arg]:8}: {r:8.1f} MB/s  ratio to plain {r / plain:.2f} (goal >= 0.8)")
p = rate("BM_PlaybackAsFastAsDecoders/0/real_time")
e = rate("BM_PlaybackAsFastAsDecoders/2/real_time")
print(f"unpaced playback of a 10 s WMV, plain {p:.2f} MB/s, enhanced {e:.2f} MB/s: ratio {e / p:.2f}")
PY
