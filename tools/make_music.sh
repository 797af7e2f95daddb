#!/bin/sh
# Makes the game's music loop, assets/sounds/music.mp3: the project's synthesiser
# (tools/music/make_music.cpp, built as tracklay_make_music) renders it and lame encodes it
# (mono, 64 kbit/s, about 260 kB). The file is 33 s: the 32 s loop and its first second
# again; the game plays it to 32.5 s and then over from 0.5 s ("musicLoopStart",
# "musicLoopEnd" in assets/settings/game_settings.json), so a decoder's start-up delay never
# cuts the loop.
# Usage: tools/make_music.sh [BUILD_DIR] [OUTPUT_DIR]   (defaults: build/release, assets/sounds)
# Needs lame (Debian: apt-get install lame).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/release"}
out=${2:-"$root/assets/sounds"}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

cmake --build "$build" --target tracklay_make_music >/dev/null
"$build/tools/tracklay_make_music" "$tmp/music.wav"
lame --quiet -m m --cbr -b 64 -q 2 "$tmp/music.wav" "$out/music.mp3"
ls -l "$out/music.mp3"
