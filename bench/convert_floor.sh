#!/usr/bin/env bash
# ondrel-convert beside the floor of every line filter, a C program that copies its lines with
# getline and fwrite_unlocked (bench/line_copy_floor.c), on one million decimals (below 100, up
# to 6 places): wall time of whole processes, best of ONDREL_BENCH_RUNS rounds (default 9), the
# programs taking turns within each round so that the machine's mood falls on all of them alike.
#   ONDREL_BUILD_DIR        the build folder (default build)
#   ONDREL_CONVERT_BEFORE   a second ondrel-convert to time beside this one (an older build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ONDREL_BUILD_DIR:-build}
runs=${ONDREL_BENCH_RUNS:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target ondrel-convert >/dev/null
program=$build/programs/convert/ondrel-convert
cc -O2 -o "$work/floor" bench/line_copy_floor.c

python3 bench/million_decimals.py "$work/1m.txt"

modes=(--limit=100 --step=64 --decimal=3)
commands=("$work/floor")
names=(floor)
for mode in "${modes[@]}"; do
  commands+=("$program $mode")
  names+=("$mode")
  if [ -n "${ONDREL_CONVERT_BEFORE:-}" ]; then
    commands+=("$ONDREL_CONVERT_BEFORE $mode")
    names+=("$mode (before)")
  fi
done

declare -a best
for _ in $(seq "$runs"); do
  for i in "${!commands[@]}"; do
    # The shell's own clock, in microseconds: a `date` would add its own start-up to the time.
    start=${EPOCHREALTIME/[.,]/}
    ${commands[$i]} <"$work/1m.txt" >/dev/null
    end=${EPOCHREALTIME/[.,]/}
    t=$(((end - start) * 1000))
    if [ -z "${best[$i]:-}" ] || [ "$t" -lt "${best[$i]}" ]; then best[$i]=$t; fi
  done
done

printf '%-22s %10s %8s\n' program "wall ms" "x floor"
for i in "${!commands[@]}"; do
  awk -v n="${names[$i]}" -v t="${best[$i]}" -v f="${best[0]}" \
    'BEGIN { printf "%-22s %10.1f %7.2fx\n", n, t / 1e6, t / f }'
done
