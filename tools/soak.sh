#!/usr/bin/env bash
# tools/soak.sh [CAMPAIGNS [IN_ONE_PROCESS]]: the game played long, to see that nothing grows.
#
# First CAMPAIGNS (20) autoplayed campaigns, one process each, with seeds 1, 2, ... and the
# editions taken in turn; then one process that plays IN_ONE_PROCESS (5) campaigns in a
# row, leaving to the main menu after each and starting again. Every run is headless on
# the virtual clock in its own copy of the game folder (build/gamedir, build/gamedir-ru,
# which tools/test.sh makes), NPROC at a time.
#
# Prints a table a campaign a row: the peak resident memory of the campaign, and the
# pictures loaded, sprites alive, particle systems alive and device textures held on the
# highscores at its end, each with the most it had after any change of screen or mode
# on the way. Then, for the campaigns of the one process, whether each ended where the
# first did: the same counts, the heap in use besides the decoded sound effects (which
# are decoded on their first play and kept) within HEAP_SLACK_KB (256) of the first's,
# the resident memory within SLACK_MB (8). Exits 1 when
# a run failed or something grew. Logs stay in build/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
CAMPAIGNS="${1:-20}"
IN_ONE="${2:-5}"
SLACK_MB="${SLACK_MB:-8}"
# What is allocated and kept must come back to the same (the Config.cfg text and the
# highscores differ a little from campaign to campaign).
HEAP_SLACK_KB="${HEAP_SLACK_KB:-256}"
JOBS="${NPROC:-$(nproc)}"
BUILD="${TORT_BUILD_DIR:-build}"
OUT="$PWD/$BUILD/soak"
EDITIONS=("$BUILD/gamedir" "$BUILD/gamedir-ru")
for dir in "${EDITIONS[@]}"; do
  [ -x "$dir/game" ] || { echo "soak: $dir/game is missing; run tools/test.sh first" >&2; exit 2; }
done
rm -rf "$OUT"
mkdir -p "$OUT"

# run NAME EDITION SEED [GAME ARGS...]: one headless autoplay in a fresh copy of the folder.
run() {
  local name="$1" edition="$2" seed="$3"
  shift 3
  local folder="$OUT/$name.game"
  cp -r "${EDITIONS[$edition]}" "$folder"
  local start=$SECONDS status=0
  (cd "$OUT" && "$folder/game" --headless --autoplay --dir "$folder" --seed "$seed" \
     --autoplay-log "$OUT/$name.log" "$@" >"$OUT/$name.out" 2>&1) || status=$?
  echo "$status $(( SECONDS - start ))" >"$OUT/$name.status"
  rm -rf "$folder" "$OUT/$name".log.save-*.cfg
}

echo "-- $CAMPAIGNS campaigns, one process each, $JOBS at a time"
for i in $(seq 1 "$CAMPAIGNS"); do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  run "$(printf 'single-%02d' "$i")" $(( (i - 1) % 2 )) "$i" &
done
wait
echo "-- $IN_ONE campaigns in one process"
run several 0 1000 --campaigns "$IN_ONE"

# field NAME LINE: a number of a checkpoint line ("peak_kb":123).
field() { grep -o "\"$1\":[0-9]*" <<<"$2" | head -n 1 | grep -o '[0-9]*$' || echo 0; }
# most NAME FILE FROM TO: the most of NAME over the resource lines FROM..TO of FILE.
most() {
  sed -n "$3,$4p" "$2" | grep -o "\"$1\":[0-9]*" | grep -o '[0-9]*$' | sort -n | tail -n 1 || echo 0
}

printf '\n%-11s %-7s %5s %6s %7s %8s %7s %7s %9s %14s %14s %11s %14s\n' run edition seed wall "minutes" "peak MB" \
  "RSS MB" "heap MB" "sounds MB" "images (most)" "sprites (most)" "systems" "textures (most)"
failed=0
first_end=""
mb() { awk -v kb="$1" 'BEGIN{print kb/1024}'; }
row() {  # run, edition, seed, wall, log, campaign line number, line number of the previous campaign's end
  local name="$1" edition="$2" seed="$3" wall="$4" log="$5" at="$6" from="$7"
  local line began=0
  line=$(sed -n "${at}p" "$log")
  [ "$from" -gt 1 ] && began=$(field ms "$(sed -n "$(( from - 1 ))p" "$log")")
  printf '%-11s %-7s %5s %5ss %7.1f %8.1f %7.1f %7.1f %9.1f %6s (%5s) %6s (%5s) %4s (%3s) %6s (%5s)\n' "$name" "$edition" \
    "$seed" "$wall" "$(awk -v ms="$(( $(field ms "$line") - began ))" 'BEGIN{print ms/60000}')" \
    "$(mb "$(field peak_kb "$line")")" "$(mb "$(field rss_kb "$line")")" "$(mb "$(field heap_kb "$line")")" \
    "$(mb "$(field sounds_kb "$line")")" \
    "$(field images "$line")" "$(most images "$log" "$from" "$at")" \
    "$(field sprites "$line")" "$(most sprites "$log" "$from" "$at")" \
    "$(field systems "$line")" "$(most systems "$log" "$from" "$at")" \
    "$(field textures "$line")" "$(most textures "$log" "$from" "$at")"
}

for i in $(seq 1 "$CAMPAIGNS"); do
  name=$(printf 'single-%02d' "$i")
  read -r status wall <"$OUT/$name.status"
  edition=$([ $(( (i - 1) % 2 )) -eq 0 ] && echo English || echo Russian)
  at=$(grep -n '"event":"campaign"' "$OUT/$name.log" | head -n 1 | cut -d: -f1 || true)
  if [ "$status" -ne 0 ] || [ -z "$at" ]; then
    printf '%-11s %-7s %5s failed (exit %s): %s\n' "$name" "$edition" "$i" "$status" "$(tail -n 1 "$OUT/$name.out")"
    failed=1
    continue
  fi
  row "$name" "$edition" "$i" "$wall" "$OUT/$name.log" "$at" 1
done

read -r status wall <"$OUT/several.status"
mapfile -t ends < <(grep -n '"event":"campaign"' "$OUT/several.log" | cut -d: -f1)
if [ "$status" -ne 0 ] || [ "${#ends[@]}" -ne "$IN_ONE" ]; then
  echo "several     failed (exit $status, ${#ends[@]} of $IN_ONE campaigns): $(tail -n 1 "$OUT/several.out")"
  failed=1
fi
from=1
grew=()
for k in "${!ends[@]}"; do
  at="${ends[$k]}"
  row "one-proc-$(( k + 1 ))" English 1000 "$wall" "$OUT/several.log" "$at" "$from"
  from=$(( at + 1 ))
  line=$(sed -n "${at}p" "$OUT/several.log")
  counts="$(field images "$line") $(field sprites "$line") $(field systems "$line") $(field textures "$line")"
  rss=$(( $(field rss_kb "$line") - $(field sounds_kb "$line") ))
  peak=$(( $(field peak_kb "$line") - $(field sounds_kb "$line") ))
  heap=$(( $(field heap_kb "$line") - $(field sounds_kb "$line") ))
  # The sound effects are decoded on their first play and kept: a store that fills until
  # every effect has been heard, not growth; it is left out of each figure.
  if [ -z "$first_end" ]; then
    first_end="$counts"
    first_rss="$rss"
    first_peak="$peak"
    first_heap="$heap"
    continue
  fi
  [ "$counts" = "$first_end" ] || grew+=("campaign $(( k + 1 )) ends with images sprites systems textures $counts, the first with $first_end")
  [ "$heap" -le $(( first_heap + HEAP_SLACK_KB )) ] ||
    grew+=("campaign $(( k + 1 )) ends with $(( heap / 1024 )) MB on the heap besides the sounds, the first with $(( first_heap / 1024 )) MB")
  [ "$rss" -le $(( first_rss + SLACK_MB * 1024 )) ] ||
    grew+=("campaign $(( k + 1 )) ends with $(( rss / 1024 )) MB resident, the first with $(( first_rss / 1024 )) MB")
  [ "$peak" -le $(( first_peak + SLACK_MB * 1024 )) ] ||
    grew+=("campaign $(( k + 1 )) peaks at $(( peak / 1024 )) MB, the first at $(( first_peak / 1024 )) MB")
done

echo
echo "(minutes: virtual time of the campaign; wall: seconds of the run, for the one process all of its campaigns;"
echo " peak: resident memory at most during the campaign; RSS, heap (allocated, not freed), the sound effects"
echo " decoded so far and the counts on the highscores at the campaign's end, in brackets the most after any"
echo " change of screen)"
if [ ${#grew[@]} -gt 0 ]; then
  printf 'GROWS: %s\n' "${grew[@]}"
  failed=1
elif [ "${#ends[@]}" -gt 1 ]; then
  echo "flat: the ${#ends[@]} campaigns of one process end with the same counts, the heap besides the sounds within"
  echo "      $HEAP_SLACK_KB kB and the resident memory within $SLACK_MB MB of the first's"
fi
exit "$failed"
