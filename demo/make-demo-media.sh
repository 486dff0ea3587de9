#!/usr/bin/env bash
# Regenerates the demo presentation's media: a short Windows Media video (WMV 8 video, WMA 2
# audio) with a moving test picture and a running clock, and an MP3 chime. Needs ffmpeg and the
# DejaVu fonts. The results are committed so that a build needs neither; keep them small.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p media
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# 4 s of 320 x 240 at 25 frames a second, a key frame every 2 s: ffmpeg's test picture (its
# gradient moves and its counter runs) with the time drawn over it in hundredths of a second, and
# a soft tone that beeps an octave higher once a second.
ffmpeg -loglevel error -y \
  -f lavfi -i "testsrc=size=320x240:rate=25:duration=4" \
  -f lavfi -i "sine=frequency=330:beep_factor=2:sample_rate=44100:duration=4" \
  -vf "drawbox=x=0:y=190:w=320:h=50:color=black@0.6:t=fill,\
drawtext=fontfile=${font}:text='%{pts\:hms}':fontcolor=white:fontsize=28:x=(w-text_w)/2:y=200" \
  -af "volume=0.25" -ac 1 \
  -c:v wmv2 -q:v 10 -g 50 -c:a wmav2 -b:a 48k \
  media/clip.wmv

# A rising and falling C major arpeggio, each note a bell-like tone (fundamental and a quiet
# octave) that starts quickly and fades to silence before the next, then a held C major chord.
note='if(eq(ld(0),0),523.25,if(eq(ld(0),1),659.25,if(eq(ld(0),2),783.99,if(eq(ld(0),3),1046.5,if(eq(ld(0),4),783.99,659.25)))))'
bell='(sin(2*PI*ld(2)*t)+0.3*sin(4*PI*ld(2)*t))'
arpeggio="st(0,floor(t/0.5));st(1,t-0.5*ld(0));st(2,${note});0.3*${bell}*pow(1-ld(1)/0.5,2)*min(1,ld(1)*100)"
chord="st(1,t-3);0.18*(sin(2*PI*523.25*t)+sin(2*PI*659.25*t)+sin(2*PI*783.99*t))*pow(1-ld(1)/2,2)*min(1,ld(1)*100)"
ffmpeg -loglevel error -y \
  -f lavfi -i "aevalsrc='if(lt(t,3),${arpeggio},${chord})':s=44100:d=5" \
  -ac 1 -c:a libmp3lame -b:a 64k \
  media/chime.mp3
