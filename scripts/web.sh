#!/usr/bin/env bash
# Installs what is missing (Emscripten, Node, Chromium for the tests), builds the browser
# build into build/web/ and serves it on http://127.0.0.1:8080/ (scripts/serve-web.py: the
# Brotli and gzip copies the build writes go out with their Content-Encoding).
#   scripts/web.sh                  build and serve
#   scripts/web.sh --no-serve       only build
#   scripts/web.sh --host 0.0.0.0   serve to the local network too (a phone on the same Wi-Fi)
#   scripts/web.sh --port 8000
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
    case "$1" in
        --no-serve) serve=0 ;;
        --host) host="$2"; shift ;;
        --port) port="$2"; shift ;;
        *) echo "usage: scripts/web.sh [--no-serve] [--host ADDRESS] [--port N]" >&2; exit 2 ;;
    esac
    shift
done

scripts/install-deps.sh scripts/packages-web.txt
if ! command -v node >/dev/null; then
    # Only where the machine has no node of its own (its npm would clash with Debian's).
    TRACKLAY_FORCE_APT=1 scripts/install-deps.sh <(echo nodejs)
fi

# Emscripten's tools find Debian's node modules here. Debian's Emscripten ships its system
# libraries prebuilt (a frozen cache), so a first build compiles only the game. Built for
# size: the whole page stays under 3 MB.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B build/web-obj -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build build/web-obj -j "$(nproc)"
echo "build/web: $(du -sh build/web | cut -f1)"

if [ "$serve" = 1 ]; then
    # The compressed copies go to browsers that take them (Content-Encoding br or gzip).
    exec python3 scripts/serve-web.py --host "$host" --port "$port" --directory build/web
fi
