#!/usr/bin/env bash
# Renders the default skin, dressed with the demo presentation, into docs/ for review.
# Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VELMORAX_BUILD_DIR:-$root/build}
package=$(mktemp --suffix=.vmx)
trap 'rm -f "$package"' EXIT
"$build_dir/tools/pack/velmorax-pack" build "$root/demo/presentation.xml" -o "$package" --quiet
shot="$build_dir/tools/skinshot/velmorax-skinshot"
"$shot" --package "$package" --size 640x480 -o "$root/docs/skin-gallery-640x480.png"
"$shot" --package "$package" --size 1024x768 -o "$root/docs/skin-gallery-1024x768.png"
"$shot" --package "$package" --size 1024x768 --mode fullscreen -o "$root/docs/skin-fullscreen-1024x768.png"
