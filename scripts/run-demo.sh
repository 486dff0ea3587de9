#!/usr/bin/env bash
# The main job: builds everything, packs the demo presentation into a self-contained player
# (build/demo/velmorax-demo) and starts it. Without a display it renders every slide headless
# with velmorax-snapshot and says where the pictures are.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build_dir=${VELMORAX_BUILD_DIR:-$root/build}
pack="$build_dir/tools/pack/velmorax-pack"
demo_dir="$build_dir/demo"
demo="$demo_dir/velmorax-demo"
mkdir -p "$demo_dir"
"$pack" build "$root/demo/presentation.xml" -o "$demo" --player "$build_dir/app/velmorax-player" --quiet
"$pack" inspect "$demo" | head -12

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && -z "${VELMORAX_HEADLESS:-}" ]]; then
  echo "starting $demo (hide-level password: presenter; slide 4's password is in slide 3's notes, F2)"
  exec "$demo"
fi

# No display: render what the player shows, slide by slide, at every hide level.
shots="$demo_dir/snapshots"
mkdir -p "$shots"
snapshot="$build_dir/app/velmorax-snapshot"
count=$("$pack" inspect "$demo" --json --hide-password presenter | python3 -c \
  'import json,sys; print(len(json.load(sys.stdin)["visibleSlides"]))')
for ((slide = 1; slide <= count; slide++)); do
  "$snapshot" "$demo" --hide-password presenter --slide "$slide" \
    --out "$shots/slide-$slide-gallery.png" 2>/dev/null
done
"$snapshot" "$demo" --hide-password presenter --mode fullscreen --size 1024x768 \
  --out "$shots/slide-1-fullscreen.png" 2>/dev/null
"$snapshot" "$demo" --hide-password presenter --mode totalscreen --size 1024x768 \
  --out "$shots/slide-1-totalscreen.png" 2>/dev/null
echo "no display: the demo's slides are rendered in $shots"
