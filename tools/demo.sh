#!/usr/bin/env bash
# The headless demo of one game folder: a first start through the front-end and out through
# the exit screen (tools/demo.script), then the game playing its first level by itself.
# Usage: demo.sh GAMEDIR OUT. OUT is made afresh: the screenshots, the state dump, and in
# OUT/autoplay the first sight of each play mode.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -eq 2 ] || { echo "usage: demo.sh GAMEDIR OUT" >&2; exit 2; }
GAMEDIR="$(cd "$1" && pwd)"
OUT="$2"
# The demo plays a first start, so it runs in a fresh copy of the game folder.
rm -rf "$OUT"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
cp -r "$GAMEDIR" "$OUT/game-folder"
cd "$OUT"
"$OUT/game-folder/game" --headless --dir "$OUT/game-folder" --seed 1 --script "$source_dir/tools/demo.script"
mkdir -p "$OUT/autoplay"
"$OUT/game-folder/game" --headless --autoplay --levels 1 --dir "$OUT/game-folder" --seed 1 \
  --shots "$OUT/autoplay" --autoplay-log "$OUT/autoplay/autoplay.log"
