#!/usr/bin/env bash
# Regenerates the default lock pictures (shown in place of a locked slide's picture and
# thumbnail). Needs ffmpeg and the DejaVu fonts.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

draw_lock() {  # width height scale output
  local w=$1 h=$2 s=$3 out=$4
  local cx=$((w / 2)) cy=$((h / 2 - 10 * s))
  ffmpeg -loglevel error -y -f lavfi -i "color=c=0x1c2330:s=${w}x${h}" -frames:v 1 -vf "\
drawbox=x=$((cx - 22 * s)):y=$((cy - 44 * s)):w=$((44 * s)):h=$((40 * s)):color=0x8fa3bf:t=$((6 * s)),\
drawbox=x=$((cx - 34 * s)):y=$((cy - 10 * s)):w=$((68 * s)):h=$((52 * s)):color=0x8fa3bf:t=fill,\
drawbox=x=$((cx - 4 * s)):y=$((cy + 6 * s)):w=$((8 * s)):h=$((18 * s)):color=0x1c2330:t=fill,\
drawtext=fontfile=${font}:text='Locked':fontcolor=0xd8e0ea:fontsize=$((14 * s)):x=(w-text_w)/2:y=$((cy + 56 * s))" \
    "$out"
}

draw_lock 640 480 3 lockfull.png
draw_lock 160 120 1 lockthumb.png
