#!/usr/bin/env bash
# ondrel-convert's arithmetic as whole processes, side by side with what it is measured against:
#   --sum over the one million decimals of convert_bench.sh   beside   --decimal=3 over them;
#   100,000 lines of five-operand expressions with --calc      beside   plain values, one a line:
#     decimals (the one million decimals' kind) beside the one million decimals, and shop
#     notation (mixed numbers, feet and inches, millimetres) beside the same operands one a line.
# Each figure is the best of several runs, in lines a second; the goals are a ratio of at least
# 1.0 for --sum and of at least 0.33 for the expressions.
#   ONDREL_BUILD_DIR  the build folder (default build); ONDREL_BENCH_DIR  where the lines go
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ONDREL_BUILD_DIR:-build}
work=${ONDREL_BENCH_DIR:-$(mktemp -d)}
[ -n "${ONDREL_BENCH_DIR:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target ondrel-convert >/dev/null
program=$build/programs/convert/ondrel-convert

# The same lines every run: fixed seeds; 1m.txt is bench/million_decimals.py's, as the other
# benchmarks read it.
python3 bench/million_decimals.py "$work/1m.txt"
python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]

def decimal(rng):
    places = rng.randint(0, 6)
    return f"{rng.randrange(100 * 10**places) / 10**places:.{places}f}"

def shop(rng):
    form = rng.randrange(4)
    if form == 0:
        return decimal(rng)
    if form == 1:
        d = rng.choice([2, 4, 8, 16, 32, 64])
        return f"{rng.randint(0, 99)} {rng.randrange(1, d, 2)}/{d}"
    if form == 2:
        return f"{rng.randint(0, 9)}' {rng.randint(0, 11)}\""
    return f"{rng.randint(1, 999)} mm"

for name, operand in (("decimal", decimal), ("shop", shop)):
    rng = random.Random(20)
    with open(f"{work}/{name}-expressions.txt", "w") as e, open(f"{work}/{name}-plain.txt", "w") as p:
        for _ in range(100_000):
            terms = [operand(rng) for _ in range(5)]
            e.write(terms[0] + "".join(f" {rng.choice('+-')} {t}" for t in terms[1:]) + "\n")
            p.write(terms[0] + "\n")
PY

# Wall-clock nanoseconds of a whole process, best of $3 runs: "$1" is run with "$2" on stdin.
nanoseconds() {
  local best=""
  for _ in $(seq "$3"); do
    local start end t
    start=$(date +%s%N)
    bash -c "$1" <"$2" >/dev/null
    end=$(date +%s%N)
    t=$(( end - start ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

# row NAME OPTIONS FILE LINES BASE_OPTIONS BASE_FILE BASE_LINES GOAL
row() {
  local ours theirs
  ours=$(nanoseconds "'$program' $2" "$work/$3" 11)
  theirs=$(nanoseconds "'$program' $5" "$work/$6" 11)
  awk -v name="$1" -v o="$ours" -v n="$4" -v t="$theirs" -v m="$7" -v goal="$8" 'BEGIN {
    ours = n / (o / 1e9); theirs = m / (t / 1e9)
    printf "%-34s %11.0f l/s %11.0f l/s %7.2f  (goal %s)\n", name, ours, theirs, ours / theirs, goal }'
}

printf '%-34s %15s %15s %7s\n' "" "measured" "against" ratio
row "--sum  vs --decimal=3, 1M decimals" --sum 1m.txt 1000000 --decimal=3 1m.txt 1000000 ">= 1.00"
row "--calc 5 decimals vs plain" --calc decimal-expressions.txt 100000 "" 1m.txt 1000000 ">= 0.33"
row "--calc 5 shop values vs plain" --calc shop-expressions.txt 100000 "" shop-plain.txt 100000 ">= 0.33"
