#!/usr/bin/env bash
# Makes the small Ogg Vorbis files the sound tests mount as a file tree (tests/data/sound/), the sample
# game's music, ambient loop and interface sounds (sample/resources/) and the built-in default clip
# compiled into the program (engine/sound/DefaultClip.cpp). Needs sox and oggenc.
# Run once and commit the results; the names stay lower-case like every file of the mounted tree.
set -euo pipefail
cd "$(dirname "$0")/.."

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# encode NAME RATE CHANNELS SECONDS [sox effect...]: a soft two-tone signal, fixed serial for stable output
encode() {
  local out="$1" rate="$2" channels="$3" seconds="$4"
  shift 4
  sox -n -r "$rate" -c "$channels" -b 16 "$tmp/in.wav" synth "$seconds" sine 440 sine 660 vol 0.4 "$@"
  oggenc -Q -q 0 -s 4242 "$tmp/in.wav" -o "$out"
}

data=tests/data/sound
mkdir -p "$data/music" "$data/sound/sfx"

# Streams: short mono and stereo files, one of about 100 KiB of PCM (fits one stream buffer),
# one of about 2 MiB (needs several refills), a truncated copy and a file without any samples.
encode "$data/music/menu_theme.ogg" 22050 1 0.5
encode "$data/music/stereo.ogg" 44100 2 0.5
encode "$data/music/hundred_kib.ogg" 22050 1 2.3
encode "$data/music/two_mib.ogg" 44100 2 12
head -c 20000 "$data/music/two_mib.ogg" > "$data/music/truncated.ogg"
sox -n -r 22050 -c 1 -b 16 "$tmp/empty.wav" trim 0 0
oggenc -Q -q 0 -s 4242 "$tmp/empty.wav" -o "$data/music/empty.ogg"
# Chained files: a second link of the same format plays on in the same clip; a later link of another rate
# and channel count (mono 22.05 kHz after stereo 44.1 kHz) ends the clip after the first link.
# Every link carries a serial of its own; the first link's audio fits in one page.
sox -n -r 44100 -c 2 -b 16 "$tmp/a.wav" synth 0.5 sine 440 sine 660 vol 0.4
sox -n -r 44100 -c 2 -b 16 "$tmp/b.wav" synth 0.25 sine 330 vol 0.4
sox -n -r 22050 -c 1 -b 16 "$tmp/c.wav" synth 0.5 sine 330 vol 0.4
oggenc -Q -q 0 -s 4242 "$tmp/a.wav" -o "$tmp/a.ogg"
oggenc -Q -q 0 -s 4343 "$tmp/b.wav" -o "$tmp/b.ogg"
oggenc -Q -q 0 -s 4444 "$tmp/c.wav" -o "$tmp/c.ogg"
cat "$tmp/a.ogg" "$tmp/b.ogg" > "$data/music/chained.ogg"
cat "$tmp/a.ogg" "$tmp/c.ogg" > "$data/music/chained_format_change.ogg"

# Static clips: a very short effect that ends quickly and a longer one that is still playing while a test runs.
encode "$data/sound/sfx/click.ogg" 22050 1 0.05
encode "$data/sound/sfx/long.ogg" 22050 1 3 fade 0 3 0.1
# A file with the right name that is no Ogg Vorbis data.
printf 'OggS, but not a real Ogg Vorbis stream\n' > "$data/sound/sfx/broken.ogg"

# The sample game's sounds. The square's two music tracks are a few seconds of plain chords, long
# enough that a test never sees one end by itself; the ambient loop is soft wind (brown noise).
res=sample/resources
mkdir -p "$res/music" "$res/sound/ambient" "$res/sound/sfx"
# sample NAME SECONDS SYNTH...: one mono 22.05 kHz file from a sox synth line
sample() {
  local out="$1" seconds="$2"
  shift 2
  sox -n -r 22050 -c 1 -b 16 "$tmp/in.wav" synth "$seconds" "$@"
  oggenc -Q -q 0 -s 4242 "$tmp/in.wav" -o "$out"
}
sample "$res/music/square_morning.ogg" 6 sine 262 sine 330 sine 392 vol 0.3 fade 0.5 6 1
sample "$res/music/square_evening.ogg" 5 sine 220 sine 262 sine 330 vol 0.3 fade 0.5 5 1
sample "$res/sound/ambient/square_wind.ogg" 2 brownnoise vol 0.15
# The tutorial bubble's chime (two rising notes) and the text message's short pop.
sample "$res/sound/sfx/sfx_hint.ogg" 0.3 pluck 784 pluck 1047 delay 0 0.1 vol 0.4
# The hint bottle: a bright bell when a hint is affordable, and a low shimmer as a chosen hint shows.
sample "$res/sound/sfx/sfx_hint_ready.ogg" 0.4 pluck 1319 pluck 1568 delay 0 0.08 vol 0.35
sample "$res/sound/sfx/sfx_hint_active.ogg" 0.5 sine 440-660 sine 554-830 vol 0.25 fade 0.05 0.5 0.2
# The reveal-spirits mode: the sweeping lantern's hiss (a loop), a spirit appearing, and a spirit fading
# back with a low (male) or high (female) sigh.
sample "$res/sound/sfx/sfx_spirits_brush.ogg" 1 pinknoise vol 0.12
sample "$res/sound/sfx/sfx_spirit_revealed.ogg" 0.6 sine 523-1047 vol 0.3 fade 0.05 0.6 0.3
sample "$res/sound/sfx/sfx_spirit_vanish_male.ogg" 0.6 sine 220-110 vol 0.3 fade 0.05 0.6 0.3
sample "$res/sound/sfx/sfx_spirit_vanish_female.ogg" 0.6 sine 660-330 vol 0.3 fade 0.05 0.6 0.3
sample "$res/sound/sfx/sfx_reactive_pop_up.ogg" 0.15 sine 500-900 vol 0.3 fade 0 0.15 0.05
# The books: a rustling page (pink noise, falling) as a book opens and a soft thump as it closes.
sample "$res/sound/sfx/sfx_book_open.ogg" 0.3 pinknoise vol 0.25 fade 0.02 0.3 0.2
sample "$res/sound/sfx/sfx_book_close.ogg" 0.2 sine 90-60 vol 0.4 fade 0 0.2 0.15
# The HUD's inventory strip: a rising sweep as it opens, a falling one as it closes, and the pin's click.
sample "$res/sound/sfx/sfx_inv_on.ogg" 0.3 sine 300-600 vol 0.3 fade 0 0.3 0.1
sample "$res/sound/sfx/sfx_inv_off.ogg" 0.3 sine 600-300 vol 0.3 fade 0 0.3 0.1
sample "$res/sound/sfx/sfx_m_click_idle.ogg" 0.06 sine 1200 vol 0.3 fade 0 0.06 0.03
# The sample game's mortar minigames: short loops for the stirring pestle, the decaying loa and the mortar's
# three boiling stages.
mixing=$res/sound/sfx/mg/spellmixing
mkdir -p "$mixing"
sample "$mixing/mg_stir2.ogg" 0.5 brownnoise vol 0.3
sample "$mixing/mg_decay.ogg" 1 sine 110 sine 165 tremolo 2 60 vol 0.3
for stage in 1 2 3; do
  sample "$mixing/mg_boiling$stage.ogg" 0.5 pinknoise tremolo $((stage * 4)) 80 vol 0.$((stage + 1))
done
# The loa glowing once everything lies on it, and the mixture poured into its bottle.
sample "$res/sound/sfx/mg/mg_glow.ogg" 0.4 sine 660-990 vol 0.3 fade 0 0.4 0.2
sample "$mixing/mg_pour.ogg" 0.5 pinknoise lowpass 800 vol 0.3 fade 0 0.5 0.3
# The cemetery gate's letter block grinding round to its next letter.
gate=$res/sound/sfx/mg/cemetery_gate
mkdir -p "$gate"
sample "$gate/mg_spin_letter.ogg" 0.4 brownnoise lowpass 600 tremolo 12 60 vol 0.4 fade 0.02 0.4 0.15
# The apothecary's cabinet: a bright knock when a thing lands on its own shelf, a dull clink for any other swap.
sorting=$res/sound/sfx/mg/sort_apothecary_items
mkdir -p "$sorting"
sample "$sorting/mg_correct_place.ogg" 0.3 pluck 784 pluck 1047 delay 0 0.06 vol 0.4
sample "$sorting/mg_replace2.ogg" 0.25 pluck 330 vol 0.3 fade 0 0.25 0.15
# The sail's cloth flapping as a piece is turned (also as the needle goes in).
mkdir -p "$res/sound/sfx/mg/sail"
sample "$res/sound/sfx/mg/sail/mg_turn_clothes.ogg" 0.3 pinknoise highpass 900 tremolo 18 70 vol 0.3 fade 0.01 0.3 0.12
# The chalk scraping over the voodoo circle's ground, looped while it draws.
circle=$res/sound/sfx/mg/voodoo_circle
mkdir -p "$circle"
sample "$circle/mg_chalk.ogg" 0.5 pinknoise highpass 2000 tremolo 9 50 vol 0.2
# A spell item picked up anywhere, and the voodoo circle's final effect: two spirits whining, a male
# one falling and a female one rising, and the rays of the spell.
sample "$res/sound/sfx/sfx_item_found.ogg" 0.3 pluck 988 pluck 1319 delay 0 0.08 vol 0.4
sample "$res/sound/sfx/sfx_m_spirit_whining2.ogg" 1.2 sine 330-165 tremolo 6 40 vol 0.25 fade 0.1 1.2 0.4
sample "$res/sound/sfx/sfx_f_spirit_whining1.ogg" 1.2 sine 660-990 tremolo 7 40 vol 0.25 fade 0.1 1.2 0.4
sample "$res/sound/sfx/sfx_rays_appear.ogg" 1.5 sine 523 sine 784 sine 1047 vol 0.25 fade 0.3 1.5 0.6

# The rats' cellar: a soft scratching and squeaking loop.
mkdir -p "$res/sound/sfx/mg/rats"
sample "$res/sound/sfx/mg/rats/sfx_rats.ogg" 1 brownnoise tremolo 7 60 vol 0.2

# The cellar doors: each syllable's tone, a step higher for each, two short low tones for a wrong word
# and the door's salvation chord as the right word is spoken.
doors=$res/minigames/cellar_doors/sounds
mkdir -p "$doors" "$res/sound/sfx/mg/cellar_doors"
sample "$doors/mi.ogg" 0.3 pluck 392 vol 0.4
sample "$doors/re.ogg" 0.3 pluck 440 vol 0.4
sample "$doors/wick.ogg" 0.3 pluck 494 vol 0.4
sample "$doors/fen.ogg" 0.3 pluck 523 vol 0.4
sample "$doors/wrong_1.ogg" 0.3 square 98 vol 0.15 fade 0 0.3 0.1
sample "$doors/wrong_2.ogg" 0.3 square 87 vol 0.15 fade 0 0.3 0.1
sample "$res/sound/sfx/mg/cellar_doors/mg_salvation.ogg" 1 pluck 392 pluck 494 pluck 587 delay 0 0.2 0.4 vol 0.4

# The spirit lock: a click for each angle its turn reaches, the second one ringing out as it opens.
lock=$res/minigames/spirit_lock/sounds
mkdir -p "$lock"
sample "$lock/step_1.ogg" 0.3 pluck 330 vol 0.4
sample "$lock/step_2.ogg" 0.6 pluck 440 pluck 660 delay 0 0.1 vol 0.4
# The blocked well: a low buzz for a word no name begins with, a bright rising pair for a name spelled.
sample "$res/sound/sfx/mg/mg_wrong_name.ogg" 0.35 square 147 vol 0.15 fade 0 0.35 0.1
sample "$res/sound/sfx/mg/mg_high_light.ogg" 0.4 pluck 659 pluck 988 delay 0 0.1 vol 0.4

# The leeches: a wet bubble as a leech comes up, a splash as one is thrown into the swamp.
mkdir -p "$res/sound/sfx/mg/leeches"
sample "$res/sound/sfx/mg/leeches/mg_leeches_come_up.ogg" 0.25 sine 180 sine 120 tremolo 20 80 vol 0.3 fade 0.02 0.25 0.1
sample "$res/sound/sfx/mg/leeches/mg_leeches_thrown.ogg" 0.5 pinknoise lowpass 1200 vol 0.3 fade 0 0.5 0.35
# The skulls-obey wheel: a creaking loop while it turns, a tone of its own for each skull, the whispered
# phrase as the skulls obey and the lid's thud as it opens.
skulls=$res/sound/sfx/mg/skulls_obey
mkdir -p "$skulls" "$res/minigames/skulls_obey/sounds"
sample "$skulls/mg_wheel_spin_loop.ogg" 0.5 brownnoise lowpass 400 tremolo 6 50 vol 0.3
sample "$skulls/mg_i_listen_and_obey.ogg" 1.2 sine 196 sine 247 sine 294 tremolo 5 40 vol 0.3 fade 0.1 1.2 0.4
sample "$skulls/mg_open_lid.ogg" 0.4 sine 120-60 brownnoise vol 0.4 fade 0 0.4 0.25
for skull in 0 1 2 3; do
  sample "$res/minigames/skulls_obey/sounds/skull_$skull.ogg" 0.4 pluck $((330 + skull * 110)) vol 0.4
done

# The hidden-object screen: a bright two-note chime for a found piece, its softer echo played with the found
# animation, a low buzz for the miss-click penalty and a rising fanfare when a round or minigame is finished.
mkdir -p "$res/sound/sfx/hob" "$res/hobs"
sample "$res/sound/sfx/hob/ho_found.ogg" 0.25 pluck 880 pluck 1319 delay 0 0.08 vol 0.4
sample "$res/hobs/found.ogg" 0.4 sine 1319 vol 0.2 fade 0 0.4 0.3
sample "$res/sound/sfx/hob/ho_penalty.ogg" 0.4 square 110 vol 0.2 fade 0 0.4 0.1
sample "$res/sound/sfx/mg/mg_finish.ogg" 0.8 pluck 523 pluck 659 pluck 784 delay 0 0.15 0.3 vol 0.4

# The piano: eight sine tones of a major scale from middle C (0.4 s each, "001" the lowest), a low buzzing
# tone for a wrong key (its lid opens with the skulls' lid sound).
piano=$res/minigames/piano/sounds
mkdir -p "$piano"
number=1
for frequency in 262 294 330 349 392 440 494 523; do
  sample "$piano/$(printf %03d $number).ogg" 0.4 sine $frequency vol 0.4 fade 0.01 0.4 0.1
  number=$((number + 1))
done
sample "$piano/error.ogg" 0.4 square 98 vol 0.2 fade 0.01 0.4 0.1

# The built-in default clip: a short soft chime, turned into a byte array.
encode "$tmp/default.ogg" 22050 1 0.25 fade 0 0.25 0.1
{
  echo "// Generated by script/make-sample-sounds.sh: the built-in Ogg Vorbis clip behind the sound \"default\"."
  echo "#include \"engine/sound/DefaultClip.h\""
  echo
  echo "namespace DefaultClip"
  echo "{"
  echo "const unsigned char data[] = {"
  od -An -v -tx1 "$tmp/default.ogg" | sed -e 's/^ *//' -e 's/ *$//' -e 's/ \+/, 0x/g' -e 's/^/    0x/' -e 's/$/,/'
  echo "};"
  echo "const std::size_t size = sizeof(data);"
  echo "}"
} > engine/sound/DefaultClip.cpp
