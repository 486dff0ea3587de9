#!/usr/bin/env bash
# The main job: builds everything, packs the bundled demo presentation and shows what the
# package holds, opened the way the player opens it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build_dir=${VELMORAX_BUILD_DIR:-$root/build}
pack="$build_dir/tools/pack/velmorax-pack"
package="$build_dir/demo/demo.vmx"
mkdir -p "$(dirname "$package")"
"$pack" build "$root/demo/presentation.xml" -o "$package"
"$pack" inspect "$package"
echo "demo package: $package"
