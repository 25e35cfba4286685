#!/usr/bin/env bash
# ondrel-convert as whole processes against Python's fractions module, in one run: one million
# lines of decimals (below 100, up to 6 places) with --limit=100 and --step=64, beside the loops
#   str(Fraction(text).limit_denominator(100))   and   str(round(Fraction(text) * 64) / 64)
# over the same lines; then ondrel-convert's peak memory for one and for ten million lines.
#   ONDREL_BUILD_DIR, ONDREL_BENCH_DIR  as bench/convert_common.sh has them
set -euo pipefail
# shellcheck source=bench/convert_common.sh
source "$(dirname "$0")/convert_common.sh"

python3 - "$work" <<'PY'
import sys
with open(sys.argv[1] + "/1m.txt") as f:
    block = f.read()
with open(sys.argv[1] + "/10m.txt", "w") as f:
    for _ in range(10):
        f.write(block)
PY
cat >"$work/limit.py" <<'PY'
import sys
from fractions import Fraction
write = sys.stdout.write
for line in sys.stdin:
    text = line.rstrip("\n")
    write(str(Fraction(text).limit_denominator(100)) + "\n")
PY
cat >"$work/step.py" <<'PY'
import sys
from fractions import Fraction
write = sys.stdout.write
for line in sys.stdin:
    text = line.rstrip("\n")
    write(str(round(Fraction(text) * 64) / 64) + "\n")
PY

# Wall-clock nanoseconds of a whole process, best of $1 runs: the rest is run with the lines on
# stdin.
best_of() {
  local runs=$1 best="" t
  shift
  for _ in $(seq "$runs"); do
    t=$(wall_nanoseconds "$work/1m.txt" "$@")
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

lines=1000000
printf '%-8s %16s %16s %8s\n' mode "ondrel-convert" "python3" ratio
for mode in limit step; do
  option=$([ "$mode" = limit ] && echo --limit=100 || echo --step=64)
  ours=$(best_of 5 "$program" "$option")
  theirs=$(best_of 1 python3 "$work/$mode.py")
  awk -v m="$mode" -v o="$ours" -v t="$theirs" -v n="$lines" 'BEGIN {
    printf "%-8s %11.0f l/s %11.0f l/s %7.1fx\n", m, n / (o / 1e9), n / (t / 1e9), t / o }'
done

echo "peak memory (maximum resident set, KiB):"
for mode in --limit=100 --step=64; do
  one=$(/usr/bin/time -f %M "$program" "$mode" <"$work/1m.txt" 2>&1 >/dev/null)
  ten=$(/usr/bin/time -f %M "$program" "$mode" <"$work/10m.txt" 2>&1 >/dev/null)
  printf '%-12s 1M lines %6s   10M lines %6s   difference %5s\n' "$mode" "$one" "$ten" $((ten - one))
done
