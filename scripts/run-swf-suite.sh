#!/usr/bin/env bash
# Runs the SWF conformance movies through `velmorax-swf run` and counts the trace checks that pass.
#
#   scripts/run-swf-suite.sh [--verbose] [SUITE_DIR]
#
# SUITE_DIR defaults to ../shared/swf-suite beside the repository. The binary is
# $VELMORAX_SWF_BINARY, else build/tools/swf/velmorax-swf. Every test with an output.txt is a
# trace check: the movie runs for its num_frames, or num_ticks of tick_rate ms (default
# 1000 / frame rate), and its standard output must equal output.txt byte for byte. Approximate
# number tables are not applied yet, so tests that rely on them count as failures when a number
# differs at all. Prints passes per category (the first folder level) and the total; --verbose
# also names the failing tests. Each run is cut off after $VELMORAX_SWF_TIMEOUT seconds (10).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
verbose=0
suite=""
for arg in "$@"; do
  case $arg in
    --verbose|-v) verbose=1 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) suite=$arg ;;
  esac
done
suite=${suite:-$root/../shared/swf-suite}
binary=${VELMORAX_SWF_BINARY:-$root/build/tools/swf/velmorax-swf}
timeout_s=${VELMORAX_SWF_TIMEOUT:-10}
[[ -d $suite ]] || { echo "no suite at $suite" >&2; exit 2; }
[[ -x $binary ]] || { echo "no velmorax-swf at $binary (build it, or set VELMORAX_SWF_BINARY)" >&2; exit 2; }

# One line per trace check: folder, category, then the run options.
list_tests() {
  python3 - "$suite" <<'PY'
import os, sys, tomllib
suite = sys.argv[1]
for folder, _dirs, files in sorted(os.walk(suite)):
    if "test.toml" not in files or "output.txt" not in files or "test.swf" not in files:
        continue
    with open(os.path.join(folder, "test.toml"), "rb") as f:
        try:
            toml = tomllib.load(f)
        except tomllib.TOMLDecodeError:
            toml = {}
    rel = os.path.relpath(folder, suite)
    category = rel.split(os.sep)[0]
    if "num_ticks" in toml:
        opts = ["--ticks", str(int(toml["num_ticks"]))]
        if "tick_rate" in toml:
            opts += ["--tick-ms", repr(float(toml["tick_rate"]))]
    else:
        opts = ["--frames", str(int(toml.get("num_frames", 1)))]
    print("\t".join([rel, category] + opts))
PY
}

declare -A passed total
failures=()
all_passed=0
all_total=0
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
while IFS=$'\t' read -r rel category opts; do
  # shellcheck disable=SC2086 # the options are split on purpose
  if timeout "$timeout_s" "$binary" run "$suite/$rel/test.swf" $opts >"$actual" 2>/dev/null &&
     cmp -s "$actual" "$suite/$rel/output.txt"; then
    passed[$category]=$(( ${passed[$category]:-0} + 1 ))
    all_passed=$((all_passed + 1))
  else
    failures+=("$rel")
  fi
  total[$category]=$(( ${total[$category]:-0} + 1 ))
  all_total=$((all_total + 1))
done < <(list_tests)

for category in $(printf '%s\n' "${!total[@]}" | sort); do
  printf '%-12s %4d / %4d\n' "$category" "${passed[$category]:-0}" "${total[$category]}"
done
if (( all_total > 0 )); then
  printf 'trace checks passing: %d / %d (%d.%d%%)\n' "$all_passed" "$all_total" \
    $((all_passed * 100 / all_total)) $((all_passed * 1000 / all_total % 10))
fi
if (( verbose )); then
  for name in "${failures[@]}"; do echo "FAIL $name"; done
fi
