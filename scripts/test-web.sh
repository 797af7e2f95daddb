#!/usr/bin/env bash
# Builds the browser build (scripts/web.sh --no-serve) and plays it in the installed headless
# Chromium (tests/web): scenario scripts inside the page, a level by touch at a phone's size.
# Screenshots and the page's console go to build/web-test/. Run after scripts/test.sh: the
# desktop build's drawing of the same scene is taken from build/release/tracklay.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --no-serve
# puppeteer-core drives the installed Chromium and never downloads a browser of its own.
export PUPPETEER_SKIP_DOWNLOAD=1
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
node tests/web/run.mjs --web build/web --desktop build/release/tracklay --out build/web-test
