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
# The demo plays a first start, so it runs in a fresh copy of the game folder.
rm -rf "$OUT"
mkdir -p "$OUT"
cp -r "$GAMEDIR" "$OUT/game-folder"
cd "$OUT"
"$OUT/game-folder/game" --headless --dir "$OUT/game-folder" --seed 1 --script "$OLDPWD/tools/demo.script"
# Then the game plays its first level by itself, a screenshot at each first sight.
mkdir -p "$OUT/autoplay"
"$OUT/game-folder/game" --headless --autoplay --levels 1 --dir "$OUT/game-folder" --seed 1 \
  --shots "$OUT/autoplay" --autoplay-log "$OUT/autoplay/autoplay.log"
echo "No display: ran the headless demo and a level of autoplay. Screenshots and state dumps are in $OUT:"
ls -1 "$OUT" "$OUT/autoplay"
