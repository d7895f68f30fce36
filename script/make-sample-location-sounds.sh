#!/usr/bin/env bash
# Makes the sounds of the sample game's locations (run once; the results are committed): the well's
# water, a soft two-tone hum with a slow tremolo that loops without a click. Needs sox and oggenc.
set -euo pipefail
cd "$(dirname "$0")/.."

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

sox -n -r 22050 -c 1 -b 16 "$tmp/water.wav" synth 2 sine 220 sine 330 vol 0.3 tremolo 2 40
oggenc -Q -q 0 -s 4242 "$tmp/water.wav" -o sample/resources/locations/well/water.ogg
