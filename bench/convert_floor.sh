#!/usr/bin/env bash
# ondrel-convert beside the floor of every line filter, a C program that copies its lines with
# getline and fwrite_unlocked (bench/line_copy_floor.c), in every mode, each on a million lines
# of its own kind (bench/million_decimals.py, bench/floor_inputs.py), and the floor on the same
# lines: wall time of whole processes, best of ONDREL_BENCH_RUNS rounds (default 9), the programs
# taking turns within each round so that the machine's mood falls on all of them alike. The last
# row is a rejected line (1/2x) against an accepted one (1/2), both answered.
#   ONDREL_BUILD_DIR, ONDREL_BENCH_DIR  as bench/convert_common.sh has them
#   ONDREL_CONVERT_BEFORE   a second ondrel-convert to time beside this one (an older build)
#   ONDREL_BENCH_MODES      only the rows whose names hold this text (all by default)
set -euo pipefail
runs=${ONDREL_BENCH_RUNS:-9}
# shellcheck source=bench/convert_common.sh
source "$(dirname "$0")/convert_common.sh"
cc -O2 -o "$work/floor" bench/line_copy_floor.c
python3 bench/floor_inputs.py "$work"

# name|options|input|goal (at most, times its base)
rows=(
  "--limit=100|--limit=100|1m.txt|1.8"
  "--limit=1000000|--limit=1000000|1m.txt|1.8"
  "--step=64|--step=64|1m.txt|1.5"
  "--decimal=3|--decimal=3|1m.txt|1.2"
  "--feet --step=16|--feet --step=16|1m.txt|2.0"
  "--error --limit=100|--error --limit=100|1m.txt|2.5"
  "--csv=2 cut list|--csv=2|cut-list.csv|3.0"
  "--calc shop and mm|--calc|shop-expressions.txt|3.0"
  "accepted 1/2|--limit=100|accepted.txt|"
  "rejected 1/2x|--limit=100|rejected.txt|2.0"
)

# Each run is "input|command"; the floor runs once per input.
runs_of=() names=() goals=() bases=() accepted=""
add() { runs_of+=("$1"); names+=("$2"); goals+=("$3"); bases+=("$4"); }
declare -A floor_of
for row in "${rows[@]}"; do
  IFS='|' read -r name options input goal <<<"$row"
  [[ -z "${ONDREL_BENCH_MODES:-}" || "$name" == *"$ONDREL_BENCH_MODES"* ]] || continue
  if [ -z "${floor_of[$input]:-}" ]; then
    floor_of[$input]=${#runs_of[@]}
    add "$input|$work/floor" "floor ($input)" "" ""
  fi
  base=${floor_of[$input]}
  [ "$name" = "rejected 1/2x" ] && base=$accepted
  add "$input|$program $options" "$name" "$goal" "$base"
  [ "$name" = "accepted 1/2" ] && accepted=$((${#runs_of[@]} - 1))
  if [ -n "${ONDREL_CONVERT_BEFORE:-}" ]; then
    add "$input|$ONDREL_CONVERT_BEFORE $options" "$name (before)" "" "$base"
  fi
done

best=()
for _ in $(seq "$runs"); do
  for i in "${!runs_of[@]}"; do
    IFS='|' read -r input command <<<"${runs_of[$i]}"
    # shellcheck disable=SC2086  # each command is a program and its options
    t=$(wall_nanoseconds "$work/$input" $command)
    if [ -z "${best[$i]:-}" ] || [ "$t" -lt "${best[$i]}" ]; then best[$i]=$t; fi
  done
done

printf '%-30s %10s %9s %9s\n' run "wall ms" "x base" "at most"
for i in "${!runs_of[@]}"; do
  base=${bases[$i]}
  ratio=$([ -n "$base" ] && echo "${best[$base]}" || echo 0)
  awk -v n="${names[$i]}" -v t="${best[$i]}" -v b="$ratio" -v g="${goals[$i]}" 'BEGIN {
    if (b == 0) { printf "%-30s %10.1f\n", n, t / 1e6; exit }
    printf "%-30s %10.1f %8.2fx %9s\n", n, t / 1e6, t / b, g == "" ? "" : g "x" }'
done
