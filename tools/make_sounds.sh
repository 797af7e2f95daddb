#!/bin/sh
# Makes the game's three sound clips (16-bit mono, 22050 Hz) with sox.
# Usage: tools/make_sounds.sh [OUTPUT_DIR]   (default: assets/sounds next to this script)
# Needs sox (Debian: apt-get install sox). The output is the same on every run (-R).
set -eu

out=${1:-"$(cd "$(dirname "$0")/.." && pwd)/assets/sounds"}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

fmt="-R -r 22050 -c 1 -b 16"
# pluck only synthesises at 44.1 kHz; sox resamples to the output format
fast="-R -r 44100 -c 1 -b 16 -n -r 22050 -c 1 -b 16"

# rotate.wav: a short wooden tick with a bright click on top, about 70 ms
sox $fmt -n "$tmp/tick_lo.wav" synth 0.07 sine 900 fade q 0.001 0.07 0.06
sox $fmt -n "$tmp/tick_hi.wav" synth 0.02 square 3200 fade q 0.001 0.02 0.018 vol 0.3
sox $fmt -m "$tmp/tick_lo.wav" "$tmp/tick_hi.wav" "$out/rotate.wav" gain -n -3

# move.wav: the engine sets off - four chugs of filtered noise over a low hum, about 0.9 s
sox $fmt -n "$tmp/chug.wav" synth 0.9 brownnoise tremolo 5 95 lowpass 900 fade q 0.05 0.9 0.35
sox $fmt -n "$tmp/hum.wav" synth 0.9 sine 70:110 fade q 0.1 0.9 0.4 vol 0.5
sox $fmt -m "$tmp/chug.wav" "$tmp/hum.wav" "$out/move.wav" gain -n -3

# level_complete.wav: a rising arpeggio C-E-G and a held C major chord, about 1.1 s
i=0
for note in C5 E5 G5; do
  sox $fast "$tmp/n$i.wav" synth 0.14 pluck $note fade q 0.002 0.14 0.04 vol 0.6
  i=$((i + 1))
done
sox $fast "$tmp/chord.wav" synth 0.7 pluck C5 pluck E5 pluck G5 pluck C6 remix - fade q 0.002 0.7 0.4 vol 0.5
sox -R "$tmp/n0.wav" "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/chord.wav" "$out/level_complete.wav" gain -n -3
