#!/usr/bin/env bash
# Measures DecryptBytes throughput and sets it beside OpenSSL's RC2-CBC on this machine.
#   usage: bench/run-crypto-bench.sh [build-dir]     (default build/ in the repository)
# The benchmark binary is <build-dir>/bench/decrypt_bytes_bench unless DECRYPT_BYTES_BENCH
# names another one. OpenSSL 3 keeps RC2 in its legacy provider; when that cannot be loaded
# the OpenSSL column reads n/a. MB/s here is 10^6 bytes per second.
set -euo pipefail

build_dir=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
bench=${DECRYPT_BYTES_BENCH:-$build_dir/bench/decrypt_bytes_bench}
if [[ ! -x $bench ]]; then
  echo "no benchmark binary at $bench (build the decrypt_bytes_bench target first)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --benchmark_format=json --benchmark_min_time=0.2 >"$work/ours.json"

# Decryption, as measured on our side: CBC decryption has no chain between blocks, so it runs
# markedly faster than encryption (openssl speed's default). openssl speed -mr prints "+F:<n>:RC2-CBC:<bytes per second>" for the one block size asked for.
for size in 4096 1048576; do
  if openssl speed -provider legacy -provider default -evp rc2-cbc -decrypt -seconds 1 \
       -bytes "$size" -mr >"$work/openssl-$size.txt" 2>"$work/openssl-$size.err"; then
    sed -n 's/^+F:[0-9]*:RC2-CBC:\([0-9.]*\).*/\1/p' "$work/openssl-$size.txt" | head -n 1 \
      >"$work/openssl-$size.rate"
  else
    echo "openssl speed failed for $size bytes: $(head -n 1 "$work/openssl-$size.err")" >&2
    : >"$work/openssl-$size.rate"
  fi
done

python3 - "$work" <<'PY'
import json
import pathlib
import sys

work = pathlib.Path(sys.argv[1])
ours = json.loads((work / "ours.json").read_text())


def openssl_rate(size):
    text = (work / f"openssl-{size}.rate").read_text().strip()
    return float(text) if text else None


rows = []
for bm in ours["benchmarks"]:
    if bm.get("run_type", "iteration") != "iteration" or "bytes_per_second" not in bm:
        continue
    args = dict(part.split(":", 1) for part in bm["name"].split("/")[1:])
    size = int(args["bytes"])
    provider = "enhanced" if args["enhanced"] == "1" else "base"
    label = f"{size // 1024} KiB" if size < (1 << 20) else f"{size >> 20} MiB"
    rows.append((f"{label} {provider}", bm["bytes_per_second"] / 1e6, openssl_rate(size)))

print(f"{'case':<16} {'ours MB/s':>10} {'openssl MB/s':>13} {'ratio':>7}")
for name, mine, theirs in rows:
    theirs_mb = theirs / 1e6 if theirs else None
    theirs_text = f"{theirs_mb:13.1f}" if theirs_mb else f"{'n/a':>13}"
    ratio_text = f"{mine / theirs_mb:7.2f}" if theirs_mb else f"{'n/a':>7}"
    print(f"{name:<16} {mine:10.1f} {theirs_text} {ratio_text}")
PY
