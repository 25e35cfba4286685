#!/usr/bin/env bash
# ondrel-convert's arithmetic as whole processes, side by side with what it is measured against:
#   --sum over the one million decimals of convert_bench.sh   beside   --decimal=3 over them;
#   100,000 lines of five-operand expressions with --calc      beside   plain values, one a line:
#     decimals (the one million decimals' kind) beside the one million decimals, and shop
#     notation (mixed numbers, feet and inches, millimetres) beside the same operands one a line.
# Each figure is the best of several runs (ROUNDS, default 15), in lines a second; the goals are a ratio of at least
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

# Wall-clock nanoseconds of one run of the program: "$1" on stdin, the rest its options (split
# on blanks). Run straight from this shell, so that no other process's start-up is counted.
nanoseconds() {
  local input=$1 start end
  shift
  # The shell's own clock, in microseconds: a `date` would add its own start-up to the time.
  start=${EPOCHREALTIME/[.,]/}
  # shellcheck disable=SC2068
  "$program" $@ <"$input" >/dev/null
  end=${EPOCHREALTIME/[.,]/}
  echo $(( (end - start) * 1000 ))
}

# row NAME OPTIONS FILE LINES BASE_OPTIONS BASE_FILE BASE_LINES GOAL
# The two runs take turns, so that a slow spell of a shared machine slows both; each side's best
# of the rounds counts.
row() {
  local ours="" theirs="" t
  for _ in $(seq "${ROUNDS:-15}"); do
    t=$(nanoseconds "$work/$3" $2)
    if [ -z "$ours" ] || [ "$t" -lt "$ours" ]; then ours=$t; fi
    t=$(nanoseconds "$work/$6" $5)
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
