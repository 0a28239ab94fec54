#!/usr/bin/env bash
# tools/fuzz-long.sh MINUTES [TARGET...]: every fuzz target (or the TARGETs named) for
# MINUTES, one at a time, then the table of tools/fuzz.sh (target, executions, coverage at
# the start and the end, inputs added, findings). Exits 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
MINUTES="${1:?usage: tools/fuzz-long.sh MINUTES [TARGET...]}"
shift
exec bash tools/fuzz.sh "$(( MINUTES * 60 ))" 1 "$@"
