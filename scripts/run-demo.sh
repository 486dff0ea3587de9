#!/usr/bin/env bash
# The main job: builds everything, packs the demo presentation into a self-contained player
# (build/demo/velmorax-demo) and starts it. Without a display it verifies the package with
# velmorax-pack verify, renders every slide headless with velmorax-snapshot (the video slide also
# at 2 s into its video) and says where the pictures are.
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

# No display: check that every entry deciphers and decodes and every media plays to its end,
# then render what the player shows, slide by slide, at every hide level.
"$pack" verify "$demo"
shots="$demo_dir/snapshots"
mkdir -p "$shots"
snapshot="$build_dir/app/velmorax-snapshot"
# The number of slides shown at hide level 1, and the number of the first with a video.
read -r count video < <("$pack" inspect "$demo" --json --hide-password presenter | python3 -c '
import json, sys
report = json.load(sys.stdin)
visible = [report["Slides"][slide["index"]] for slide in report["visibleSlides"]]
videos = [n for n, slide in enumerate(visible, 1) if slide["MediaFileName"].lower().endswith(".wmv")]
print(len(visible), videos[0] if videos else 0)')
for ((slide = 1; slide <= count; slide++)); do
  "$snapshot" "$demo" --hide-password presenter --slide "$slide" \
    --out "$shots/slide-$slide-gallery.png" 2>/dev/null
done
if ((video > 0)); then
  # The video slide with its media played to 2 s and paused there, over the slide picture.
  if ! "$snapshot" "$demo" --hide-password presenter --slide "$video" --at 2 \
      --out "$shots/slide-$video-video-at-2s.png" 2>"$demo_dir/snapshot-video.log"; then
    cat "$demo_dir/snapshot-video.log" >&2
    exit 1
  fi
fi
"$snapshot" "$demo" --hide-password presenter --mode fullscreen --size 1024x768 \
  --out "$shots/slide-1-fullscreen.png" 2>/dev/null
"$snapshot" "$demo" --hide-password presenter --mode totalscreen --size 1024x768 \
  --out "$shots/slide-1-totalscreen.png" 2>/dev/null
echo "no display: the demo's slides are rendered in $shots"
