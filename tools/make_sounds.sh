#!/bin/sh
# Makes the game's sound clips (16-bit mono, 22050 Hz) with sox. The music loop is made by
# tools/make_music.sh.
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

# move.wav: a piece laid - a wooden clack, a low knock with a short bright tap, about 90 ms
sox $fmt -n "$tmp/knock.wav" synth 0.09 sine 190:120 vol 0.8 fade q 0.001 0.09 0.08
sox $fmt -n "$tmp/tap.wav" synth 0.03 pinknoise bandpass 2400 900 fade q 0.001 0.03 0.028 vol 0.6
sox $fmt -m "$tmp/knock.wav" "$tmp/tap.wav" "$out/move.wav" gain -n -3

# lift.wav: a piece picked up - a soft rising blip, about 70 ms
sox $fmt -n "$out/lift.wav" synth 0.07 sine 520:940 fade q 0.003 0.07 0.05 gain -n -6

# refuse.wav: a piece set where it cannot lie - two low muffled buzzes, about 0.25 s
sox $fmt -n "$tmp/buzz.wav" synth 0.09 square 140 vol 0.5 lowpass 900 fade q 0.005 0.09 0.03
sox $fmt -n "$tmp/gap.wav" trim 0 0.05
sox "$tmp/buzz.wav" "$tmp/gap.wav" "$tmp/buzz.wav" "$out/refuse.wav" gain -n -6

# give_back.wav: a piece back in the row - a falling swoosh, about 0.2 s
sox $fmt -n "$tmp/fall.wav" synth 0.2 sine 950:300 fade q 0.005 0.2 0.12
sox $fmt -n "$tmp/air.wav" synth 0.2 pinknoise lowpass 1800 fade q 0.02 0.2 0.15 vol 0.35
sox $fmt -m "$tmp/fall.wav" "$tmp/air.wav" "$out/give_back.wav" gain -n -5

# train_leave.wav: the engine sets off - a two-note whistle, then four chugs of filtered
# noise over a low hum, about 1.3 s
sox $fmt -n "$tmp/whistle.wav" synth 0.4 sine 740 sine 932 remix - tremolo 7 20 fade q 0.03 0.4 0.12 vol 0.5
sox $fmt -n "$tmp/chug.wav" synth 0.9 brownnoise vol 0.5 tremolo 5 95 lowpass 900 fade q 0.05 0.9 0.35
sox $fmt -n "$tmp/hum.wav" synth 0.9 sine 70:110 fade q 0.1 0.9 0.4 vol 0.5
sox $fmt -m "$tmp/chug.wav" "$tmp/hum.wav" "$tmp/chugs.wav"
sox "$tmp/whistle.wav" "$tmp/chugs.wav" "$out/train_leave.wav" gain -n -3

# train_arrive.wav: the train pulls in - a hiss of brakes under two strokes of a bell,
# about 0.9 s
sox $fmt -n "$tmp/hiss.wav" synth 0.9 whitenoise vol 0.25 highpass 2500 fade q 0.05 0.9 0.6
sox $fast "$tmp/ding.wav" synth 0.45 pluck A5 fade q 0.002 0.45 0.3 vol 0.6
sox $fmt -n "$tmp/rest.wav" trim 0 0.12
sox "$tmp/rest.wav" "$tmp/ding.wav" "$tmp/ding.wav" "$tmp/bell.wav"
sox $fmt -m "$tmp/hiss.wav" "$tmp/bell.wav" "$out/train_arrive.wav" gain -n -4

# purchase.wav: coins - two bright plucks, B5 then E6, about 0.45 s
sox $fast "$tmp/c1.wav" synth 0.09 pluck B5 fade q 0.002 0.09 0.03
sox $fast "$tmp/c2.wav" synth 0.36 pluck E6 fade q 0.002 0.36 0.25
sox "$tmp/c1.wav" "$tmp/c2.wav" "$out/purchase.wav" gain -n -3

# click.wav: a button pressed - a short soft tick, about 30 ms
sox $fmt -n "$out/click.wav" synth 0.03 sine 1400 fade q 0.001 0.03 0.025 gain -n -9

# level_complete.wav: a rising arpeggio C-E-G and a held C major chord, about 1.1 s
i=0
for note in C5 E5 G5; do
  sox $fast "$tmp/n$i.wav" synth 0.14 pluck $note fade q 0.002 0.14 0.04 vol 0.6
  i=$((i + 1))
done
sox $fast "$tmp/chord.wav" synth 0.7 pluck C5 pluck E5 pluck G5 pluck C6 remix - fade q 0.002 0.7 0.4 vol 0.5
sox -R "$tmp/n0.wav" "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/chord.wav" "$out/level_complete.wav" gain -n -3
