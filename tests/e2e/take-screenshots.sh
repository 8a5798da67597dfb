#!/usr/bin/env bash
# Takes the screenshots in docs/ under Wine with Japanese fonts: builds the
# win32 tree's screenshot driver, works Quenlo.EXE through the scenes and
# turns each captured BMP into a PNG.
#   tests/e2e/take-screenshots.sh [BUILD_DIR]      (default build/win32)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/win32}
cmake --build "$build" --target e2e_screenshots -j4
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$root/scripts/with-wine.sh" wine "$build/tests/e2e/e2e_screenshots.exe" "Z:${shots//\//\\}"
for bmp in "$shots"/*.bmp; do
    convert "$bmp" "$root/docs/$(basename "${bmp%.bmp}").png"
    echo "docs/$(basename "${bmp%.bmp}").png"
done
