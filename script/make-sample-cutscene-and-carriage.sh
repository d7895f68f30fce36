#!/usr/bin/env bash
# Makes the pictures and the sound of the sample game's intro cutscene (a night backdrop, a walking
# figure with a lantern, the "skip" button, a short chime), of its outro (the sea at dawn, the boat
# under its sewn sail, one short tone) and of the travel map (the map's panel, one
# button per destination, the exit button and the notice shown when no journey is possible, the carriage at the well). Needs
# ImageMagick's convert, the DejaVu fonts, sox and oggenc. Run once and commit the results (lower-case
# names).
set -euo pipefail
cd "$(dirname "$0")/.."

bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
intro=sample/resources/cutscenes/intro
outro=sample/resources/cutscenes/outro
pics=sample/resources/cutscenes/pics
map=sample/resources/carriage/pics
mkdir -p "$intro" "$outro" "$pics" "$map"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The backdrop: a night sky over a dark hill, 64 x 48, stretched to the window by the cutscene file.
convert -size 64x36 gradient:'#101838'-'#3a4a78' \( -size 64x12 gradient:'#1c2a18'-'#0c140a' \) -append \
  -fill '#f0e8c0' -draw 'circle 50,8 52,8' -strip PNG24:"$intro/backdrop.png"
# The figure: a cloaked walker with a lantern, 80 x 160.
convert -size 80x160 xc:none -fill '#201810' -draw 'circle 40,24 40,8' \
  -draw 'polygon 16,44 64,44 76,160 4,160' -fill '#ffd060' -draw 'circle 72,96 72,88' -strip PNG32:"$intro/figure.png"

# The outro's backdrop: the sea at dawn under a pale sky, 64 x 48, stretched like the intro's.
convert -size 64x30 gradient:'#f0c8a0'-'#a0c0e0' \( -size 64x18 gradient:'#3a6a9a'-'#1a3a5a' \) -append \
  -fill '#fff0c0' -draw 'circle 14,30 18,30' -strip PNG24:"$outro/backdrop.png"
# The boat under its sewn sail, 120 x 100, as it waited on the shore: three cloths sewn into a square
# sail on the mast, the red sun whole across the seams, the stitches along them.
convert -size 120x100 xc:none -fill '#6e4628' -draw 'polygon 0,70 119,70 100,99 20,99' \
  -fill '#503220' -draw 'rectangle 57,0 62,70' \
  -fill '#d8b050' -draw 'rectangle 24,6 96,24' -fill '#c87840' -draw 'rectangle 24,25 96,44' \
  -fill '#b05a38' -draw 'rectangle 24,45 96,62' -fill '#503220' -draw 'rectangle 22,4 98,6' \
  -fill '#d03828' -draw 'circle 60,34 60,18' \
  -stroke '#f0ecdc' -strokewidth 1 -draw 'line 24,24 96,24' -draw 'line 24,44 96,44' -stroke none \
  -fill '#302010' -draw 'rectangle 26,23 28,25' -draw 'rectangle 34,23 36,25' -draw 'rectangle 84,23 86,25' \
  -draw 'rectangle 92,23 94,25' -draw 'rectangle 26,43 28,45' -draw 'rectangle 34,43 36,45' \
  -draw 'rectangle 84,43 86,45' -draw 'rectangle 92,43 94,45' \
  -strip PNG32:"$outro/boat.png"

# button FOLDER NAME WIDTH HEIGHT TEXT POINTSIZE: normal, hover, pressed and disabled plates with the text.
button() {
  local folder="$1" name="$2" w="$3" h="$4" text="$5" size="$6"
  local state fill rim ink
  for state in normal hover down off; do
    case "$state" in
      normal) fill='#2c3e5a' rim='#121c2c' ink='#e8f0ff' ;;
      hover) fill='#41597e' rim='#1a2840' ink='#ffffff' ;;
      down) fill='#1e2c42' rim='#0a1018' ink='#c8d4e8' ;;
      off) fill='#5a5a5a' rim='#323232' ink='#9a9a9a' ;;
    esac
    local out="$folder/$name.png"
    [ "$state" = normal ] || out="$folder/${name}_$state.png"
    convert -size "${w}x${h}" xc:none -fill "$rim" -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) 10,10" \
      -fill "$fill" -draw "roundrectangle 3,3 $((w - 4)),$((h - 4)) 8,8" \
      -font "$bold" -pointsize "$size" -fill "$ink" -gravity center -annotate +0+0 "$text" \
      -colors 32 -strip PNG8:"$out"
  done
}
button "$pics" skip 120 40 'Skip' 18
button "$map" to_square 180 60 'Village square' 16
button "$map" to_hall 180 60 'Manor hall' 16
button "$map" to_cellar 180 60 'Manor cellar' 16
button "$map" exit 140 44 'Stay' 18
button "$map" none 300 60 'No journey possible' 16

# The map's panel: a parchment with a road drawn across it, 700 x 420.
convert -size 700x420 xc:none -fill '#6a4a20' -draw 'roundrectangle 0,0 699,419 24,24' \
  -fill '#d8c08a' -draw 'roundrectangle 6,6 693,413 20,20' \
  -stroke '#8a6a3a' -strokewidth 6 -fill none -draw 'line 40,330 200,220' -draw 'line 200,220 360,260' -draw 'line 360,260 520,180' -draw 'line 520,180 660,140' \
  -stroke none -font "$bold" -pointsize 28 -fill '#4a3010' -gravity north -annotate +0+30 'Where to?' \
  -colors 32 -strip PNG8:"$map/panel.png"

# The chime: two short rising tones, fixed serial for stable output.
sox -n -r 22050 -c 1 -b 16 "$tmp/chime.wav" synth 0.3 sine 660 : synth 0.4 sine 880 fade 0 0.4 0.3 vol 0.4
oggenc -Q -q 0 -s 4646 "$tmp/chime.wav" -o "$intro/chime.ogg"
# The outro's tone: one short falling note, fixed serial.
sox -n -r 22050 -c 1 -b 16 "$tmp/farewell.wav" synth 0.4 sine 660-440 fade 0 0.4 0.2 vol 0.4
oggenc -Q -q 0 -s 4647 "$tmp/farewell.wav" -o "$outro/farewell.ogg"

# The carriage waiting at the well, whose click opens the travel map: a box on two wheels, 160 x 110,
# "Carriage" written on its side under the windows so that a new player sees what it is.
convert -size 160x110 xc:none -fill '#5a3418' -draw 'roundrectangle 10,10 150,80 8,8' \
  -fill '#c89a50' -draw 'rectangle 30,24 70,54' -draw 'rectangle 90,24 130,54' \
  -fill '#201008' -draw 'circle 40,88 40,68' -draw 'circle 120,88 120,68' \
  -fill '#8a6a3a' -draw 'circle 40,88 40,80' -draw 'circle 120,88 120,80' \
  -font "$bold" -pointsize 12 -fill '#f0e0c0' -gravity north -annotate +0+56 'Carriage' \
  -colors 16 -strip PNG8:sample/resources/locations/well/carriage.png
