#!/usr/bin/env bash
# The store screenshots: the headless demo (tools/demo.sh) of each edition, and the shots
# the metainfo shows copied out under their names.
# Usage: screenshots.sh OUT CODE=GAMEDIR... -- NAME=FILE...
# gives OUT/CODE/NAME.png for every edition and shot; FILE as the demo leaves it.
set -euo pipefail
tools="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
mkdir -p "$out"
shift
editions=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do editions+=("$1"); shift; done
[ $# -gt 0 ] && shift
for edition in "${editions[@]}"; do
  code="${edition%%=*}"
  demo="$out/demo-$code"
  bash "$tools/demo.sh" "${edition#*=}" "$demo" >"$out/demo-$code.log" 2>&1 ||
    { cat "$out/demo-$code.log" >&2; echo "the headless demo of the $code edition failed" >&2; exit 1; }
  mkdir -p "$out/$code"
  for shot in "$@"; do
    cp "$demo/${shot#*=}" "$out/$code/${shot%%=*}.png"
  done
done
