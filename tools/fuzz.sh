#!/usr/bin/env bash
# tools/fuzz.sh SECONDS [JOBS [TARGET...]]: builds the fuzz targets (clang, in build-fuzz),
# writes their seed corpora from the built game folders (build/gamedir and build/gamedir-ru,
# which tools/test.sh makes), runs every target (or the TARGETs named, e.g. fuzz_map) for
# SECONDS, JOBS at a time (1 by default), and
# prints a table: target, seconds, executions, executions per second, coverage at the
# start and at the end, inputs added to the corpus, findings.
#
# A finding is an input that crashed the target, timed out, leaked, ran out of memory or
# made a sanitizer report; every sanitizer stops at its first report. Findings are kept
# in build-fuzz/findings/TARGET/, printed (with the report and a command that replays
# them), and the script then exits 1. Corpora grow in build-fuzz/corpus/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH="${1:?usage: tools/fuzz.sh SECONDS [JOBS [TARGET...]]}"
JOBS="${2:-1}"
shift $(( $# < 2 ? $# : 2 ))
BUILD="${TORT_FUZZ_BUILD_DIR:-build-fuzz}"
GAMEDIRS=(build/gamedir build/gamedir-ru)
# No input of a reader's own file gets longer; larger seeds are cut to it.
MAX_LEN=262144
# Formats whose reader does work for every byte get a bound suited to them: about twice
# their largest seed (an archive cut to a few records of each kind, a Config.cfg of two
# players, the screen file cut to a few forms of each class), and for the odd-file
# target, whose input is written to a file each run, enough for a small game file.
max_len_of() {
  case "$1" in
    fuzz_archive) echo 65536 ;;
    fuzz_config) echo 16384 ;;
    fuzz_gui_stream) echo 32768 ;;
    fuzz_file_read) echo 4096 ;;
    *) echo "$MAX_LEN" ;;
  esac
}
# A single input that runs this long is a hang.
TIMEOUT=10

for dir in "${GAMEDIRS[@]}"; do
  [ -d "$dir/data" ] || { echo "fuzz: $dir is missing; run tools/test.sh first" >&2; exit 2; }
done

TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  for src in fuzz/fuzz_*.cpp; do TARGETS+=("$(basename "$src" .cpp)"); done
fi
for target in "${TARGETS[@]}"; do
  [ -f "fuzz/$target.cpp" ] || { echo "fuzz: no target $target (fuzz/$target.cpp)" >&2; exit 2; }
done

echo "-- building ${#TARGETS[@]} fuzz targets in $BUILD"
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORT_FUZZ=ON -DTORT_BENCH=OFF \
  -DTORT_WERROR=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target seed_corpora "${TARGETS[@]}"

echo "-- seed corpora from ${GAMEDIRS[*]}"
rm -rf "$BUILD/seeds"
"$BUILD/fuzz/seed_corpora" --max-bytes "$MAX_LEN" "$BUILD/seeds" "${GAMEDIRS[@]}"
mkdir -p "$BUILD/seeds/fuzz_script"
cp tests/e2e/*.script tools/demo.script "$BUILD/seeds/fuzz_script/"

LOGS="$BUILD/fuzz-logs"
rm -rf "$LOGS"
mkdir -p "$LOGS"

run_target() {
  local target="$1"
  local corpus="$BUILD/corpus/$target" seeds="$BUILD/seeds/$target" findings="$BUILD/findings/$target"
  mkdir -p "$corpus" "$seeds" "$findings"
  local status=0
  ASAN_OPTIONS="halt_on_error=1:detect_leaks=1" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "$BUILD/fuzz/$target" -max_total_time="$SECONDS_EACH" -timeout="$TIMEOUT" -rss_limit_mb=2048 \
    -max_len="$(max_len_of "$target")" -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" \
    >"$LOGS/$target.log" 2>&1 || status=$?
  echo "$status" >"$LOGS/$target.status"
}

echo "-- running each target for $SECONDS_EACH s, $JOBS at a time"
for target in "${TARGETS[@]}"; do
  rm -rf "$BUILD/findings/$target"
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  run_target "$target" &
done
wait

# The last figure a libFuzzer log gives for a field ("cov: 123").
field() { grep -o "$2: [0-9]*" "$1" | tail -n 1 | grep -o '[0-9]*$' || echo 0; }

printf '\n%-22s %7s %12s %9s %17s %9s %8s\n' target seconds executions "exec/s" "coverage" "new" findings
failed=()
for target in "${TARGETS[@]}"; do
  log="$LOGS/$target.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  # A run that stopped at a finding prints no "Done" line.
  took=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo 0)
  start=$(grep -m1 'INITED' "$log" | grep -o 'cov: [0-9]*' | grep -o '[0-9]*' || echo 0)
  end=$(field "$log" cov)
  added=$(grep -o 'stat::new_units_added: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  found=$(find "$BUILD/findings/$target" -type f | wc -l)
  status=$(cat "$LOGS/$target.status")
  [ "$status" -ne 0 ] && [ "$found" -eq 0 ] && found="exit $status"
  [ "$found" != 0 ] && failed+=("$target")
  rate=$(( took > 0 ? runs / took : 0 ))
  printf '%-22s %7s %12s %9s %17s %9s %8s\n' "$target" "$took" "$runs" "$rate" "$start -> $end" "$added" "$found"
done

if [ ${#failed[@]} -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo
    echo "== finding in $target (log: $LOGS/$target.log)"
    grep -E 'ERROR|WARNING|runtime error|SUMMARY|Test unit written|deadly signal|timeout|out-of-memory|leak' \
      "$LOGS/$target.log" | head -n 20 || true
    for input in "$BUILD/findings/$target"/*; do
      [ -f "$input" ] || continue
      echo "-- $input ($(stat -c %s "$input") bytes); replay: $BUILD/fuzz/$target $input"
      od -A x -t x1z -v "$input" | head -n 32
    done
  done
  echo
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: no findings"
