#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb on a free display), with
# TRACKLAY_TEST_X_SERVER=1 so tests that need a real X server run instead of skipping.
#
#   tests/window/with_xvfb.sh COMMAND [ARGS...]
#
# Exits 77 (skipped) without Xvfb.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit 77; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1280x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.05
done
[[ -s $work/display ]] || { echo "skipped: Xvfb did not start"; exit 77; }
export DISPLAY=":$(tr -d '\n' <"$work/display")" TRACKLAY_TEST_X_SERVER=1 SDL_AUDIODRIVER=dummy
"$@"
