#!/usr/bin/env bash
# Makes the browser build's text font: DejaVu Sans cut down to the scripts the game writes in
# (Latin with its accents, Cyrillic, punctuation) and packed as WOFF2, a twentieth of the
# full font's size. Run it again when a text needs a letter outside these ranges.
# Needs Debian's python3-fonttools and python3-brotli.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
/usr/bin/python3 -m fontTools.subset "$here/assets/fonts/DejaVuSans.ttf" \
    --unicodes="U+0020-007E,U+00A0-017F,U+0400-04FF,U+2000-206F,U+20AC,U+2116,U+2190-2193,U+2212" \
    --layout-features='*' --flavor=woff2 \
    --output-file="$here/assets/fonts/DejaVuSans-web.woff2"
