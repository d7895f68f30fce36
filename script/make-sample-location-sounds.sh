#!/usr/bin/env bash
# Makes the sounds of the sample game's locations (run once; the results are committed): the well's
# water, a soft two-tone hum with a slow tremolo that loops without a click, the old woman's voice there,
# and the sounds of taking a carried object onto the cursor and putting it back. Needs sox and oggenc.
set -euo pipefail
cd "$(dirname "$0")/.."

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

sox -n -r 22050 -c 1 -b 16 "$tmp/water.wav" synth 2 sine 220 sine 330 vol 0.3 tremolo 2 40
oggenc -Q -q 0 -s 4242 "$tmp/water.wav" -o sample/resources/locations/well/water.ogg

# The old woman's voice at the well: a low murmur that rises and falls for eight seconds. Her talking-face
# dialog closes itself when the voice ends, so the voice lasts as long as her longest words take to read.
sox -n -r 22050 -c 1 -b 16 "$tmp/villager_voice.wav" synth 8 sine 180-240 sine 200-160 vol 0.25 tremolo 5 60 fade 0.05 8 0.4
oggenc -Q -q 0 -s 4242 "$tmp/villager_voice.wav" -o sample/resources/locations/well/villager_voice.ogg

# Taking a carried object onto the cursor (a short rising blip) and putting it back (a falling one).
sox -n -r 22050 -c 1 -b 16 "$tmp/pick.wav" synth 0.12 sine 600-1000 vol 0.3 fade 0 0.12 0.04
oggenc -Q -q 0 -s 4242 "$tmp/pick.wav" -o sample/resources/sound/sfx/sfx_inv_item_pick.ogg
sox -n -r 22050 -c 1 -b 16 "$tmp/put.wav" synth 0.12 sine 1000-600 vol 0.3 fade 0 0.12 0.04
oggenc -Q -q 0 -s 4242 "$tmp/put.wav" -o sample/resources/sound/sfx/sfx_inv_item_put.ogg
