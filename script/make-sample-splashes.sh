#!/usr/bin/env bash
# Makes the sample game's start-up data: the logo frames and its sound and the still splash pictures.
# Needs ImageMagick's convert, sox and oggenc. Run once and commit the results (lower-case names).
set -euo pipefail
cd "$(dirname "$0")/.."

res=sample/resources
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
sans=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$res/menu/logo" "$res/splashes"

# The logo: a candle flame above the publisher's name on a dark ground, in three flicker frames.
flame() { # out, flame half-width, flame height, tip sway
  local out="$1" w="$2" h="$3" sway="$4"
  local base=400 cx=512
  convert -size 1024x768 xc:'#0b0d14' \
    -fill '#1a1f2e' -draw "circle $cx 330 $cx 110" \
    -fill '#d8c8a0' -draw "rectangle $((cx - 22)) $base $((cx + 22)) 520" \
    -fill '#f29b30' -draw "bezier $((cx - w)),$base $((cx - w)),$((base - h / 2)) $((cx + sway)),$((base - h)) $((cx + sway)),$((base - h))" \
    -fill '#f29b30' -draw "bezier $((cx + w)),$base $((cx + w)),$((base - h / 2)) $((cx + sway)),$((base - h)) $((cx + sway)),$((base - h))" \
    -fill '#f29b30' -draw "polygon $((cx - w)),$base $((cx + sway)),$((base - h)) $((cx + w)),$base" \
    -fill '#ffe7a0' -draw "ellipse $cx $((base - h / 4)) $((w / 2)) $((h / 4)) 0 360" \
    -font "$bold" -pointsize 64 -fill '#e8e0d0' -gravity north -annotate +0+560 'FENWO' \
    -font "$sans" -pointsize 22 -fill '#8890a8' -gravity north -annotate +0+640 'g a m e s' \
    -colors 64 -strip PNG8:"$out"
}
flame "$res/menu/logo/flame_0.png" 30 120 0
flame "$res/menu/logo/flame_1.png" 27 134 -6
flame "$res/menu/logo/flame_2.png" 32 112 5

# Still splashes: a title card that may be skipped and a short notice that may not.
convert -size 640x320 xc:'#20283a' -fill '#3a4660' -draw 'roundrectangle 8,8 631,311 24,24' \
  -font "$bold" -pointsize 54 -fill '#f0e6c8' -gravity center -annotate +0-30 'Mirewick Derezud' \
  -font "$sans" -pointsize 22 -fill '#b8c0d8' -gravity center -annotate +0+40 'a hidden-object adventure' \
  -colors 64 -strip PNG8:"$res/splashes/title.png"
convert -size 512x128 xc:'#000000' \
  -font "$sans" -pointsize 26 -fill '#d0d0d0' -gravity center -annotate +0+0 'Best played with sound on' \
  -colors 32 -strip PNG8:"$res/splashes/notice.png"

# The logo sound: a soft rising chime, fixed serial for stable output.
sox -n -r 22050 -c 1 -b 16 "$tmp/logo.wav" synth 2.5 pluck 523 pluck 659 pluck 784 delay 0 0.25 0.5 \
  remix - fade 0 2.5 1.2 vol 0.6
oggenc -Q -q 0 -s 4242 "$tmp/logo.wav" -o "$res/menu/logo/logo.ogg"

