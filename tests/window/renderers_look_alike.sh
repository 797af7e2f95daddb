#!/usr/bin/env bash
# The same scene drawn by SDL's software renderer and by GL (llvmpipe under Xvfb) looks the
# same: the window is shot once the level's first screen has settled, for each renderer, and
# the two pictures are compared by their RMSE.
#
#   tests/window/renderers_look_alike.sh TRACKLAY [OUT_DIR]
#
# OUT_DIR keeps the shots, the difference picture and the two side by side (default: a
# temporary folder, removed). RENDERERS_RMSE (default 0.03, normalised) is the most the two
# may differ. Exits 77 (skipped) without Xvfb, xdotool, ImageMagick or a GL renderer.
set -euo pipefail

game=${1:?usage: renderers_look_alike.sh TRACKLAY [OUT_DIR]}
out=${2:-}
threshold=${RENDERERS_RMSE:-0.03}

for tool in Xvfb xdotool import compare convert; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
# On an X server of our own on a free display, so parallel runs do not meet.
if [[ -z ${TRACKLAY_TEST_X_SERVER:-} ]]; then
    exec bash "$(dirname "$0")/with_xvfb.sh" bash "$0" "$@"
fi

keep=1
if [[ -z $out ]]; then
    out=$(mktemp -d)
    keep=0
fi
mkdir -p "$out"
game_pid=
cleanup() {
    if [[ -n $game_pid ]]; then kill "$game_pid" 2>/dev/null || true; fi
    if ((!keep)); then rm -rf "$out"; fi
}
trap cleanup EXIT

export SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=true

# Shoots the first level's screen through one renderer into $out/<renderer>.png.
shoot() {
    local renderer=$1 data=$out/data-$1
    rm -rf "$data"
    mkdir -p "$data"
    "$game" --renderer "$renderer" --data-dir "$data" --window 540x960 --seed 1 \
        --level SIMPLE/0 >"$out/$renderer.out" 2>&1 &
    game_pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" | head -n 1)
    [[ -n $window ]] || { echo "FAIL: no window for --renderer $renderer"; return 1; }
    # Nothing is on screen before the first present; then the bars slide in: shoot until two
    # shots a moment apart are the same.
    local shown=0
    for _ in $(seq 300); do
        if grep -q "First frame on screen" "$data/log.txt" 2>/dev/null; then
            shown=1
            break
        fi
        sleep 0.1
    done
    ((shown)) || { echo "FAIL: --renderer $renderer showed no frame"; return 1; }
    sleep 0.5
    local settled=0
    import -window "$window" "$out/$renderer.png"
    for _ in $(seq 40); do
        sleep 0.25
        import -window "$window" "$out/$renderer-next.png"
        # A window of one colour has not drawn its first frame yet (a slow build's GL start).
        if [[ $(compare -metric AE "$out/$renderer.png" "$out/$renderer-next.png" null: 2>&1) == 0 &&
            $(convert "$out/$renderer.png" -format %k info:) -gt 1 ]]; then
            settled=1
            break
        fi
        mv "$out/$renderer-next.png" "$out/$renderer.png"
    done
    rm -f "$out/$renderer-next.png"
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    ((settled)) || { echo "FAIL: the screen of --renderer $renderer never settled"; return 1; }
}

shoot software
grep -q "Drawing with the software renderer" "$out/data-software/log.txt" ||
    { echo "FAIL: --renderer software did not draw in software"; exit 1; }
shoot gl
if ! grep -q "Drawing with GL" "$out/data-gl/log.txt" ||
    grep -q "No GL renderer" "$out/data-gl/log.txt"; then
    echo "skipped: no GL renderer on this X server"
    exit 77
fi

metric=$(compare -metric RMSE "$out/software.png" "$out/gl.png" "$out/difference.png" 2>&1 || true)
convert "$out/software.png" "$out/gl.png" "$out/difference.png" +append "$out/side-by-side.png"
rmse=$(sed -n 's/.*(\([0-9.e-]*\)).*/\1/p' <<<"$metric")
[[ -n $rmse ]] || { echo "FAIL: compare said: $metric"; exit 1; }
echo "software against gl: RMSE $rmse (at most $threshold)"
awk -v r="$rmse" -v t="$threshold" 'BEGIN { exit !(r <= t) }' ||
    { echo "FAIL: the two renderers draw the scene differently (see $out)"; keep=1; exit 1; }
