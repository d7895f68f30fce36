#!/usr/bin/env bash
# Makes the sample game's menu data: the main menu's background and hover pictures, the buttons of the
# menu screens (one picture per state, each with its text), the panels and list slots, the title music
# and the menus' interface sounds. Needs ImageMagick's convert, sox and oggenc and the DejaVu fonts.
# Run once and commit the results (lower-case names).
set -euo pipefail
cd "$(dirname "$0")/.."

res=sample/resources
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
pics="$res/menu/pics"
mkdir -p "$pics" "$res/menu/mainmenu" "$res/music" "$res/sound/sfx"

# button NAME WIDTH HEIGHT TEXT POINTSIZE: four states, normal, hover, pressed and disabled, each a
# rounded plate with a darker rim and the text in the middle.
button() {
  local name="$1" w="$2" h="$3" text="$4" size="$5"
  local state fill rim ink
  for state in normal hover down off; do
    case "$state" in
      normal) fill='#3c5a8c' rim='#1e2d46' ink='#f0e6c8' ;;
      hover) fill='#5a82c0' rim='#2d4160' ink='#ffffff' ;;
      down) fill='#283c5e' rim='#141e2f' ink='#d0c8b0' ;;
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
button start 240 56 'Start' 26
button continue 240 56 'Continue' 26
button profiles 240 56 'Profiles' 26
button exit 240 56 'Exit' 26
button options 240 56 'Options' 26
button credits 240 56 'Credits' 26
button resume 300 56 'Back to the game' 24
button mainmenu 300 56 'Main menu' 24
button yes 160 48 'Yes' 22
button no 160 48 'No' 22
button create 160 48 'Create' 22
button cancel 160 48 'Cancel' 22
button back 160 48 'Back' 22
button delete 160 48 'Delete' 22
button ok 48 40 'OK' 16
button del 48 40 'X' 18
button up 48 48 '^' 26
button down 48 48 'v' 22
# A list slot carries no text of its own (the profile's name is a label over it); the current one is
# shown in the disabled state, so it gets a warm plate instead of a grey one.
button slot 400 56 '' 10
convert -size 400x56 xc:none -fill '#6e4a1e' -draw 'roundrectangle 0,0 399,55 10,10' \
  -fill '#b07a30' -draw 'roundrectangle 3,3 396,52 8,8' -colors 32 -strip PNG8:"$pics/slot_off.png"
convert -size 24x32 xc:none -fill '#f0c060' -draw 'polygon 0,0 23,16 0,31' -colors 8 -strip PNG8:"$pics/selector.png"

# The settings panel: a slider thumb (a button plate without text) on its groove, and the windowed
# check box, empty or ticked in each of the four states.
button thumb 24 40 '' 10
convert -size 320x8 xc:'#10141e' -fill '#3a4660' -draw 'rectangle 0,0 319,1' -draw 'rectangle 0,6 319,7' \
  -colors 8 -strip PNG8:"$pics/groove.png"
for state in normal hover down off; do
  case "$state" in
    normal) fill='#3c5a8c' ink='#f0e6c8' ;;
    hover) fill='#5a82c0' ink='#ffffff' ;;
    down) fill='#283c5e' ink='#d0c8b0' ;;
    off) fill='#5a5a5a' ink='#9a9a9a' ;;
  esac
  suffix="_$state"
  [ "$state" = normal ] && suffix=''
  convert -size 40x40 xc:none -fill '#1e2d46' -draw 'roundrectangle 0,0 39,39 6,6' \
    -fill "$fill" -draw 'roundrectangle 3,3 36,36 4,4' -colors 16 -strip PNG8:"$pics/box$suffix.png"
  convert "$pics/box$suffix.png" -stroke "$ink" -strokewidth 5 -fill none -draw 'polyline 9,20 17,29 31,10' \
    -colors 16 -strip PNG8:"$pics/box_checked$suffix.png"
done

# Panels under the confirmations and the profile screens.
convert -size 520x260 xc:none -fill '#1a1f2e' -draw 'roundrectangle 0,0 519,259 24,24' \
  -fill '#2a3248' -draw 'roundrectangle 6,6 513,253 20,20' -colors 16 -strip PNG8:"$pics/panel_small.png"
convert -size 600x600 xc:none -fill '#1a1f2e' -draw 'roundrectangle 0,0 599,599 24,24' \
  -fill '#2a3248' -draw 'roundrectangle 6,6 593,593 20,20' -colors 16 -strip PNG8:"$pics/panel_large.png"
convert -size 420x44 xc:'#10141e' -fill '#3a4660' -draw 'rectangle 0,0 419,1' -draw 'rectangle 0,42 419,43' \
  -colors 8 -strip PNG8:"$pics/field.png"

# The main menu's background: a night sky over a dark hill with the game's name, and the glow behind
# "start" in its idle and its hovered look.
convert -size 1024x768 gradient:'#0b1020-#2a2440' \
  -fill '#141a10' -draw 'ellipse 512 900 900 330 0 360' \
  -fill '#f0e6c8' -draw 'circle 880 260 880 302' -fill '#0b1020' -draw 'circle 860 248 860 288' \
  -font "$bold" -pointsize 64 -fill '#e8dcb8' -gravity north -annotate +0+90 'Mirewick Derezud' \
  -colors 64 -strip PNG8:"$res/menu/mainmenu/background.png"
convert -size 320x120 xc:none -fill '#3a3050' -draw 'ellipse 160 60 158 58 0 360' \
  -colors 16 -strip PNG8:"$res/menu/mainmenu/start.png"
convert -size 320x120 xc:none -fill '#a07830' -draw 'ellipse 160 60 158 58 0 360' \
  -fill '#f0c060' -draw 'ellipse 160 60 130 44 0 360' -colors 16 -strip PNG8:"$res/menu/mainmenu/start_hover.png"

# The credits: a dusk background, and an overlay that lets the text fade in at the bottom and out at
# the top (dark bands whose transparency grows towards the middle).
mkdir -p "$res/credits"
convert -size 1024x768 gradient:'#1a1030-#0b1020' -fill '#141a10' -draw 'ellipse 512 860 760 180 0 360' \
  -colors 64 -strip PNG8:"$res/credits/back.png"
convert -size 1024x120 gradient:'#0b1020ff-#0b102000' "$tmp/top.png"
convert -size 1024x120 gradient:'#0b102000-#0b1020ff' "$tmp/bottom.png"
convert -size 1024x528 xc:none "$tmp/middle.png"
convert "$tmp/top.png" "$tmp/middle.png" "$tmp/bottom.png" -append -strip PNG32:"$res/credits/overlay.png"

# The title music: a slow minor arpeggio whose four bars repeat seamlessly (every note ends faded).
for note in 220 261.63 329.63 261.63 196 246.94 293.66 246.94; do
  sox -n -r 22050 -c 1 -b 16 "$tmp/n$note.wav" synth 0.5 triangle "$note" fade 0.02 0.5 0.2 vol 0.5
done
sox "$tmp"/n220.wav "$tmp"/n261.63.wav "$tmp"/n329.63.wav "$tmp"/n261.63.wav \
  "$tmp"/n196.wav "$tmp"/n246.94.wav "$tmp"/n293.66.wav "$tmp"/n246.94.wav "$tmp/theme.wav"
oggenc -Q -q 0 -s 4242 "$tmp/theme.wav" -o "$res/music/01_main_theme.ogg"

# effect NAME SECONDS [synth arguments...]: a short interface sound, fixed serial for stable output.
effect() {
  local name="$1" seconds="$2"
  shift 2
  sox -n -r 22050 -c 1 -b 16 "$tmp/fx.wav" synth "$seconds" "$@" fade 0 "$seconds" "$(echo "$seconds / 2" | bc -l)" vol 0.5
  oggenc -Q -q 0 -s 4242 "$tmp/fx.wav" -o "$res/sound/sfx/$name.ogg"
}
effect sfx_m_open 0.18 sine 440-880
effect sfx_m_close 0.18 sine 880-440
effect sfx_menu_switches 0.06 sine 1320
effect sfx_typing 0.04 square 2000
