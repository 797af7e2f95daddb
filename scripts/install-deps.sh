#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (Debian 12): those of
# scripts/packages.txt, or of the list files given (scripts/packages-web.txt).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lists=("$@")
[ "${#lists[@]}" -gt 0 ] || lists=("$here/packages.txt")
mapfile -t packages < <(cat "${lists[@]}" | grep -v '^\s*#' | grep -v '^\s*$')
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -eq 0 ] && [ "${TRACKLAY_FORCE_APT:-0}" != 1 ]; then
    exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${packages[@]}"
