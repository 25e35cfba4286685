#!/usr/bin/env bash
# ondrel-convert's arithmetic as whole processes, side by side with what it is measured against:
#   --sum over the one million decimals of convert_bench.sh   beside   --decimal=3 over them;
#   100,000 lines of five-operand expressions with --calc      beside   plain values, one a line:
#     decimals (the one million decimals' kind) beside the one million decimals, and shop
#     notation (mixed numbers, feet and inches, millimetres) beside the same operands one a line.
# Each figure is the best of ONDREL_BENCH_RUNS rounds (default 15), in lines a second; the goals
# are a ratio of at least 1.0 for --sum and of at least 0.33 for the expressions.
#   ONDREL_BUILD_DIR, ONDREL_BENCH_DIR  as bench/convert_common.sh has them
set -euo pipefail
# shellcheck source=bench/convert_common.sh
source "$(dirname "$0")/convert_common.sh"

# The same lines every run: fixed seeds; 1m.txt is the one the other benchmarks read.
python3 - "$work" <<'PY'
import random, sys
sys.path.insert(0, "bench")
from shop_values import decimal, expression, shop
work = sys.argv[1]

for name, operand in (("decimal", decimal), ("shop", shop)):
    rng = random.Random(20)
    with open(f"{work}/{name}-expressions.txt", "w") as e, open(f"{work}/{name}-plain.txt", "w") as p:
        for _ in range(100_000):
            terms, text = expression(rng, operand)
            e.write(text + "\n")
            p.write(terms[0] + "\n")
PY

# row NAME OPTIONS FILE LINES BASE_OPTIONS BASE_FILE BASE_LINES GOAL
# The two runs take turns, so that a slow spell of a shared machine slows both; each side's best
# of the rounds counts.
row() {
  local ours="" theirs="" t
  for _ in $(seq "${ONDREL_BENCH_RUNS:-15}"); do
    # shellcheck disable=SC2086  # the options, split on blanks
    t=$(wall_nanoseconds "$work/$3" "$program" $2)
    if [ -z "$ours" ] || [ "$t" -lt "$ours" ]; then ours=$t; fi
    # shellcheck disable=SC2086
    t=$(wall_nanoseconds "$work/$6" "$program" $5)
    if [ -z "$theirs" ] || [ "$t" -lt "$theirs" ]; then theirs=$t; fi
  done
  awk -v name="$1" -v o="$ours" -v n="$4" -v t="$theirs" -v m="$7" -v goal="$8" 'BEGIN {
    ours = n / (o / 1e9); theirs = m / (t / 1e9)
    printf "%-34s %11.0f l/s %11.0f l/s %7.2f  (goal %s)\n", name, ours, theirs, ours / theirs, goal }'
}

printf '%-34s %15s %15s %7s\n' "" "measured" "against" ratio
row "--sum  vs --decimal=3, 1M decimals" --sum 1m.txt 1000000 --decimal=3 1m.txt 1000000 ">= 1.00"
row "--calc 5 decimals vs plain" --calc decimal-expressions.txt 100000 "" 1m.txt 1000000 ">= 0.33"
row "--calc 5 shop values vs plain" --calc shop-expressions.txt 100000 "" shop-plain.txt 100000 ">= 0.33"
