#!/usr/bin/env bash
# Launches the game's window under an X server for each renderer choice and reports the time
# from launch to the first frame on screen and the resident memory once it has started.
#
#   bench/window_startup.sh [TRACKLAY] [RUNS]
#
# TRACKLAY defaults to build/release/tracklay, RUNS to 5. BENCH_DISPLAY (default :97) is the
# X display to use; an Xvfb is started there unless one already answers. BENCH_RENDERERS
# (default "auto software gl") picks the choices to measure.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/release/tracklay}
runs=${2:-5}
display=${BENCH_DISPLAY:-:97}
renderers=${BENCH_RENDERERS:-auto software gl}
settle=0.5  # seconds after the first frame before memory is read

[[ -x $game ]] || { echo "no game at $game (build the release preset)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=$display
if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 1280x1280x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.05
    done
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export HOME=$work XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config
export MESA_SHADER_CACHE_DISABLE=true

# One launch: prints "<ms to first frame> <VmRSS kB> <path the log names>".
measure() {
    local renderer=$1 data=$work/data-$1-$2 line start ms='' rss path=''
    mkdir -p "$data"
    : >"$data/log.txt"  # there before tail starts, so it follows by inotify, not polling
    start=$EPOCHREALTIME
    "$game" --renderer "$renderer" --data-dir "$data" --window 540x960 >/dev/null 2>&1 &
    local pid=$!
    # The game's log file is written line by line; follow it for the first present.
    coproc LOG { exec tail -n +1 -F "$data/log.txt" 2>/dev/null; }
    local tail_pid=$LOG_PID
    while IFS= read -r -t 20 line <&"${LOG[0]}"; do
        case $line in
            *"Drawing with"*) path=${line#*Drawing with } ;;
            *"First frame on screen"*)
                ms=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
                break
                ;;
        esac
    done
    kill "$tail_pid" 2>/dev/null || true
    sleep "$settle"
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo '?')
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "${ms:-?} ${rss:-?} ${path%%:*}"
}

printf '%-9s %-26s %22s %16s\n' renderer path "first frame ms (median)" "VmRSS MB (median)"
for renderer in $renderers; do
    times=() mems=() path=''
    for run in $(seq "$runs"); do
        read -r ms rss path < <(measure "$renderer" "$run")
        times+=("$ms")
        mems+=("$rss")
    done
    median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
    printf '%-9s %-26s %22s %16s   runs: %s ms\n' "$renderer" "$path" "$(median "${times[@]}")" \
        "$(awk -v k="$(median "${mems[@]}")" 'BEGIN { printf "%.1f", k / 1024 }')" "${times[*]}"
done
