#!/usr/bin/env bash
# Regenerates the demo presentation's pictures, thumbnails and branding image. Needs ffmpeg and
# the DejaVu fonts. The results are committed so that a build needs neither.
set -euo pipefail
cd "$(dirname "$0")/pictures"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
light=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

slide() {  # number colour title subtitle
  local n=$1 colour=$2 title=$3 subtitle=$4
  ffmpeg -loglevel error -y -f lavfi -i "gradients=s=800x600:c0=${colour}:c1=0x10141c:x0=0:y0=0:x1=800:y1=600:nb_colors=2:seed=1:speed=0.00001" \
    -frames:v 1 -vf "\
drawtext=fontfile=${font}:text='${title}':fontcolor=white:fontsize=54:x=(w-text_w)/2:y=230,\
drawtext=fontfile=${light}:text='${subtitle}':fontcolor=0xd0d8e4:fontsize=26:x=(w-text_w)/2:y=320,\
drawtext=fontfile=${light}:text='${n} / 7':fontcolor=0xa0aab8:fontsize=20:x=w-text_w-30:y=h-50" \
    -q:v 3 "slide${n}.jpg"
  ffmpeg -loglevel error -y -i "slide${n}.jpg" -vf scale=160:120 -q:v 4 "slide${n}-thumb.jpg"
}

slide 1 0x2a5caa 'Velmorax Player' 'A presentation in one file'
slide 2 0x8a3b9e 'Pictures and thumbnails' 'Every slide carries its own'
slide 3 0x1f8a70 'Timed slides' 'Auto-advance, transport and keys'
slide 4 0xb5651d 'Protected content' 'Passwords, hide levels and encryption'
slide 5 0x1b6fa8 'Video' 'Windows Media, played over the slide'
slide 6 0x9a4a6e 'Sound' 'A short chime, enciphered in the package'
slide 7 0x6b7280 'For presenters' 'Shown only at hide level 1'

ffmpeg -loglevel error -y -f lavfi -i "color=c=0x1c2330:s=240x80" -frames:v 1 -vf "\
drawtext=fontfile=${font}:text='VELMORAX':fontcolor=0x8fb3ff:fontsize=30:x=(w-text_w)/2:y=(h-text_h)/2" \
  branding.png
