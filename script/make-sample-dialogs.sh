#!/usr/bin/env bash
# Makes the pictures of the sample game's dialogs: the veil that dims the game behind a dialog (and takes
# a click anywhere), the dialog's panel, the frame of a picture or face, and the buttons "ok", "next",
# "yes" and "no" (one picture per state, each with its text). Needs ImageMagick's convert and the DejaVu
# fonts. Run once and commit the results (lower-case names).
set -euo pipefail
cd "$(dirname "$0")/.."

bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
pics=sample/resources/dialogs/pics
mkdir -p "$pics"

# button NAME WIDTH HEIGHT TEXT POINTSIZE: normal, hover, pressed and disabled, each a rounded plate with
# a darker rim and the text in the middle.
button() {
  local name="$1" w="$2" h="$3" text="$4" size="$5"
  local state fill rim ink
  for state in normal hover down off; do
    case "$state" in
      normal) fill='#7a5a2c' rim='#3c2a12' ink='#f8ecd0' ;;
      hover) fill='#a07a3c' rim='#503818' ink='#ffffff' ;;
      down) fill='#5c4220' rim='#2a1c0a' ink='#e0d4b8' ;;
      off) fill='#5a5a5a' rim='#323232' ink='#9a9a9a' ;;
    esac
    local out="$pics/$name.png"
    [ "$state" = normal ] || out="$pics/${name}_$state.png"
    convert -size "${w}x${h}" xc:none -fill "$rim" -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 10,10" \
      -fill "$fill" -draw "roundrectangle 3,3 $((w - 4)),$((h - 4)) 8,8" \
      -font "$bold" -pointsize "$size" -fill "$ink" -gravity center -annotate +0+0 "$text" \
      -colors 32 -strip PNG8:"$out"
  done
}
button ok 140 44 'OK' 22
button next 140 44 'Next' 22
button yes 140 44 'Yes' 22
button no 140 44 'No' 22

# The veil: black at a quarter opacity, stretched over the whole window by the layouts.
convert -size 64x48 xc:'rgba(0,0,0,0.25)' -strip PNG32:"$pics/veil.png"
# The panel: dark parchment with a gold rim, 560 x 280.
convert -size 560x280 xc:none -fill '#c8a050' -draw 'roundrectangle 0,0 559,279 24,24' \
  -fill '#2e2418' -draw 'roundrectangle 5,5 554,274 20,20' -colors 16 -strip PNG8:"$pics/panel.png"
# The frame behind a dialog's picture or face, 140 x 140.
convert -size 140x140 xc:'#c8a050' -fill '#1a140c' -draw 'rectangle 4,4 135,135' -colors 8 -strip PNG8:"$pics/frame.png"
