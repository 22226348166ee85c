#!/usr/bin/env bash
# A fuzz target run twice over the same inputs, its stack starting 16 bytes apart (an
# environment variable 16 bytes longer), gives the same runs, accepted inputs and coverage:
# libFuzzer steers by stack depth, which ASan's 32-byte frames would tie to where the stack
# starts (tests/fuzz/fuzz_main.cpp).
#   same_inputs_test.sh <fuzz program> <scratch folder> <runs> <seed folder>...
set -euo pipefail
program=$1 scratch=$2 runs=$3
shift 3
arch=$(uname -m)
setarch "$arch" -R true 2>/dev/null || { echo "address randomisation cannot be turned off here"; exit 77; }
rm -rf "$scratch"
run() {  # name, padding, seed folders...
  local name=$1 pad=$2
  shift 2
  mkdir -p "$scratch/$name/corpus" "$scratch/$name/tmp"
  (cd "$scratch/$name" && env -i TMPDIR=tmp PAD="$pad" setarch "$arch" -R "$program" -seed=1 -runs="$runs" \
    -use_cmp=0 -use_memmem=0 -reload=0 -rss_limit_mb=0 -purge_allocator_interval=-1 \
    -print_final_stats=1 corpus "$@") > "$scratch/$name.log" 2>&1
}
counts() {  # log: runs, accepted inputs, coverage
  echo "$(grep -o 'number_of_executed_units: *[0-9]*' "$1" | grep -o '[0-9]*$')" \
    "$(grep -o 'vexa-fuzz accepted inputs: [0-9]*' "$1" | grep -o '[0-9]*$')" \
    "$(grep -oE 'cov: [0-9]+' "$1" | tail -1 | grep -oE '[0-9]+')"
}
run short x "$@" & short=$!
run long xxxxxxxxxxxxxxxxx "$@" & long=$!
wait "$short" && wait "$long" || { echo "a run failed:"; tail -n 20 "$scratch"/*.log; exit 1; }
a=$(counts "$scratch/short.log") b=$(counts "$scratch/long.log")
echo "runs, accepted, coverage: $a / $b"
[ "$a" = "$b" ]
