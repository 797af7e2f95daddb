#!/usr/bin/env bash
# Launches a peer program (a GTK railway logic puzzle, Debian's sgt-puzzles "Tracks") and the
# game's window for each renderer choice the same way, under one X server in one run, and
# reports for each: the time from launch to the first drawn frame, the resident memory once
# it has started, the clock ticks it spends at a still screen, and the ratios to the peer.
#
#   bench/window_startup.sh [TRACKLAY] [RUNS]
#
# TRACKLAY defaults to build/release/tracklay, RUNS to 7 (medians are reported).
#   BENCH_DISPLAY    X display to use (default :97); an Xvfb is started there unless one answers
#   BENCH_RENDERERS  the game's choices to measure (default "auto software gl")
#   BENCH_PEER       the peer program (default /usr/games/sgt-tracks; "none" leaves it out)
#   BENCH_IDLE       seconds of still screen whose clock ticks are counted, once per program
#                    (default 5; 0 leaves it out)
#   BENCH_TRAIN      the game's choices whose CPU while a train runs is measured (default
#                    "auto"; "" leaves it out): the shipped SIMPLE/0 with its solution laid,
#                    so the train leaves as the level starts; the clock ticks from the first
#                    frame to the log's "LevelComplete" line, as a share of one core
#
# Every program is measured from outside by bench/probe/window_probe.cpp (built here): it
# launches the program, waits for a top-level window of its own to be mapped and to show more
# than one colour, polling its pixels every millisecond through shared memory, then reads
# VmRSS 0.5 s later; "paint ms" is when the window was first seen in a colour of its own (a
# flat background counts, whether the program drew it or the X server painted the window's
# background as it mapped it). The game's own log line ("First frame on screen N ms after
# start", counted from its static initialisation) is reported beside it as a cross-check. Launches alternate between the programs, so a busy
# machine slows them alike; one untimed launch of each comes first (disk cache, data folder).
#
# Needs: Xvfb, xdpyinfo, a C++ compiler with the X11 and Xext headers, and the peer:
#   apt-get install $(cat scripts/packages-bench.txt)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/release/tracklay}
runs=${2:-7}
display=${BENCH_DISPLAY:-:97}
renderers=${BENCH_RENDERERS:-auto software gl}
peer=${BENCH_PEER:-/usr/games/sgt-tracks}
idle=${BENCH_IDLE:-5}
train=${BENCH_TRAIN-auto}

[[ -x $game ]] || { echo "no game at $game (build the release preset)" >&2; exit 2; }
if [[ $peer != none && ! -x $peer ]]; then
    echo "no peer at $peer: apt-get install sgt-puzzles (or BENCH_PEER=none)" >&2
    exit 2
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

probe=$work/window_probe
c++ -std=c++20 -O2 -o "$probe" "$here/bench/probe/window_probe.cpp" -lX11 -lXext

export DISPLAY=$display
if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 1280x1280x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.05
    done
fi
# The same surroundings for every program: a fresh home, no shader cache, no sound card.
export HOME=$work/home XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config
export XDG_DATA_HOME=$work/share MESA_SHADER_CACHE_DISABLE=true
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
mkdir -p "$HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

# The programs measured: a name and its command line.
names=() commands=()
if [[ $peer != none ]]; then
    names+=("peer $(basename "$peer")")
    commands+=("$peer")
fi
for renderer in $renderers; do
    names+=("tracklay $renderer")
    commands+=("$game --renderer $renderer --data-dir $work/data-$renderer --window 540x960")
done

# One launch; prints "<first frame ms> <VmRSS kB> <idle ticks or -> <log's ms or -> <path>
# <first paint ms>".
measure() {
    local index=$1 idle_seconds=$2 out ms paint rss ticks log_ms=- path=-
    local -a command
    read -r -a command <<<"${commands[$index]}"
    local data=''
    if [[ ${names[$index]} == tracklay* ]]; then
        data=$work/data-${names[$index]#tracklay }
    fi
    local args=(--settle 0.5)
    if ((idle_seconds > 0)); then
        args+=(--idle "$idle_seconds")
    fi
    out=$("$probe" "${args[@]}" -- "${command[@]}" 2>/dev/null) || out=''
    ms=$(sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p' <<<"$out")
    paint=$(sed -n 's/.*first_paint_ms=\([0-9.]*\).*/\1/p' <<<"$out")
    rss=$(sed -n 's/.*rss_kb=\([0-9]*\).*/\1/p' <<<"$out")
    ticks=$(sed -n 's/.*idle_ticks=\([0-9]*\).*/\1/p' <<<"$out")
    if [[ -n $data && -f $data/log.txt ]]; then
        log_ms=$(sed -n 's/.*First frame on screen \([0-9]*\) ms after start.*/\1/p' \
            "$data/log.txt" | tail -n 1)
        path=$(sed -n 's/.*Drawing with \([^:]*\):.*/\1/p' "$data/log.txt" | tail -n 1)
        path=${path#the }
        path=${path% renderer}
    fi
    echo "${ms:-?} ${rss:-?} ${ticks:--} ${log_ms:--} ${path:--} ${paint:-?}"
}

median() {
    printf '%s\n' "$@" | awk '$1 ~ /^[0-9.]+$/' | sort -g |
        awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : "?") }'
}

count=${#names[@]}
declare -A times mems logs paths ticks paints
for index in $(seq 0 $((count - 1))); do
    measure "$index" 0 >/dev/null  # untimed: disk cache, data folder, the peer's settings
done
for run in $(seq "$runs"); do
    for index in $(seq 0 $((count - 1))); do
        seconds=0
        if ((run == 1)); then
            seconds=$idle
        fi
        read -r ms rss tick log_ms path paint < <(measure "$index" "$seconds")
        times[$index]+="$ms "
        paints[$index]+="$paint "
        mems[$index]+="$rss "
        logs[$index]+="$log_ms "
        paths[$index]=$path
        if ((run == 1)); then
            ticks[$index]=$tick
        fi
    done
done

peer_ms='' peer_kb=''
if [[ $peer != none ]]; then
    # shellcheck disable=SC2086
    peer_ms=$(median ${times[0]})
    # shellcheck disable=SC2086
    peer_kb=$(median ${mems[0]})
fi
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == "" || b == "?" || a == "?" || b == 0) print "-"; else printf "%.2f", a / b }'; }

echo "launch to first drawn frame and memory after start, medians of $runs runs (display $display)"
printf '%-20s %-10s %9s %7s %9s %9s %7s %8s %8s\n' program path "frame ms" "x peer" "paint ms" \
    "VmRSS MB" "x peer" "ticks/${idle}s" "log ms"
for index in $(seq 0 $((count - 1))); do
    # shellcheck disable=SC2086
    ms=$(median ${times[$index]})
    # shellcheck disable=SC2086
    kb=$(median ${mems[$index]})
    # shellcheck disable=SC2086
    log_ms=$(median ${logs[$index]})
    # shellcheck disable=SC2086
    paint=$(median ${paints[$index]})
    mb=$(awk -v k="$kb" 'BEGIN { if (k == "?") print "?"; else printf "%.1f", k / 1024 }')
    printf '%-20s %-10s %9s %7s %9s %9s %7s %8s %8s   runs: %s ms\n' "${names[$index]}" \
        "${paths[$index]}" "$ms" "$(ratio "$ms" "$peer_ms")" "$paint" "$mb" "$(ratio "$kb" "$peer_kb")" \
        "${ticks[$index]:--}" "$log_ms" "${times[$index]% }"
done

# CPU while a train runs: one launch per choice, ticks counted in quarter seconds.
[[ -n $train ]] || exit 0
echo
echo "CPU while a train runs (SIMPLE/0 solved at start, window 540x960, clock ticks of 10 ms)"
printf '%-20s %9s %9s %9s\n' program "run ms" ticks "% core"
for renderer in $train; do
    data=$work/train-$renderer
    mkdir -p "$data/SIMPLE"
    sed 's/"projection":0/"projection":1/g' "$here/assets/Resources/Levels/SIMPLE/0.json" \
        >"$data/SIMPLE/0.txt"
    out=$("$probe" --settle 0 --idle 6 --every 0.25 -- "$game" --renderer "$renderer" \
        --data-dir "$data" --window 540x960 --levels-from-data --level SIMPLE/0 2>/dev/null) ||
        out=''
    stretches=$(sed -n 's/.* ticks=\([0-9,]*\).*/\1/p' <<<"$out")
    # The run: from the first frame on screen to the level's completion, by the log's clock.
    run_ms=$(awk '
        function ms(stamp, t) { split(substr(stamp, 2, 12), t, ":"); return (t[1] * 3600 + t[2] * 60 + t[3]) * 1000 }
        /First frame on screen/ { first = ms($1) }
        /LevelComplete/ && first { print int(ms($1) - first); exit }' "$data/log.txt")
    if [[ -z $stretches || -z $run_ms ]]; then
        printf '%-20s %9s\n' "tracklay $renderer" "no run"
        continue
    fi
    # The whole quarter seconds inside the run.
    read -r used whole < <(awk -v list="$stretches" -v run="$run_ms" 'BEGIN {
        n = split(list, t, ","); k = int(run / 250); if (k > n) k = n
        for (i = 1; i <= k; ++i) sum += t[i]; print sum, k }')
    printf '%-20s %9s %9s %9s\n' "tracklay $renderer" "$run_ms" "$used" \
        "$(awk -v u="$used" -v k="$whole" 'BEGIN { if (k == 0) print "-"; else printf "%.0f", u / (k * 25) * 100 }')"
done
