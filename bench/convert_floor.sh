#!/usr/bin/env bash
# ondrel-convert beside the floor of every line filter, a C program that copies its lines with
# getline and fwrite_unlocked (bench/line_copy_floor.c), on one million decimals (below 100, up
# to 6 places): wall time of whole processes, best of ONDREL_BENCH_RUNS rounds (default 9), the
# programs taking turns within each round so that the machine's mood falls on all of them alike.
#   ONDREL_BUILD_DIR, ONDREL_BENCH_DIR  as bench/convert_common.sh has them
#   ONDREL_CONVERT_BEFORE   a second ondrel-convert to time beside this one (an older build)
set -euo pipefail
runs=${ONDREL_BENCH_RUNS:-9}
# shellcheck source=bench/convert_common.sh
source "$(dirname "$0")/convert_common.sh"
cc -O2 -o "$work/floor" bench/line_copy_floor.c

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
    # shellcheck disable=SC2086  # each command is a program and its option
    t=$(wall_nanoseconds "$work/1m.txt" ${commands[$i]})
    if [ -z "${best[$i]:-}" ] || [ "$t" -lt "${best[$i]}" ]; then best[$i]=$t; fi
  done
done

printf '%-22s %10s %8s\n' program "wall ms" "x floor"
for i in "${!commands[@]}"; do
  awk -v n="${names[$i]}" -v t="${best[$i]}" -v f="${best[0]}" \
    'BEGIN { printf "%-22s %10.1f %7.2fx\n", n, t / 1e6, t / f }'
done
