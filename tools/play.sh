#!/usr/bin/env bash
# Sets up, builds and starts the game: in a window when a display is present (until the
# player chooses full screen in the options), otherwise the headless demo, which prints
# where its screenshots went.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
GAMEDIR="$PWD/${TORT_BUILD_DIR:-build}/gamedir"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$GAMEDIR/game" --dir "$GAMEDIR" --start-windowed
fi
OUT="$PWD/${TORT_BUILD_DIR:-build}/demo"
bash tools/demo.sh "$GAMEDIR" "$OUT"
echo "No display: ran the headless demo and a level of autoplay. Screenshots and state dumps are in $OUT:"
ls -1 "$OUT" "$OUT/autoplay"
