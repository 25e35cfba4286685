# shellcheck shell=bash
# What the ondrel-convert benchmarks share, sourced by each: ondrel-convert built in the build
# folder ($program), a work folder ($work) with bench/million_decimals.py's one million decimals
# in 1m.txt, and the clock of one run.
#   ONDREL_BUILD_DIR  the build folder (default build)
#   ONDREL_BENCH_DIR  where the lines go (default a temporary folder, removed at the end)
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit
build=${ONDREL_BUILD_DIR:-build}
work=${ONDREL_BENCH_DIR:-$(mktemp -d)}
[ -n "${ONDREL_BENCH_DIR:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target ondrel-convert >/dev/null
# shellcheck disable=SC2034  # for the scripts that source this one
program=$build/programs/convert/ondrel-convert

# The same lines every run: a fixed seed.
python3 bench/million_decimals.py "$work/1m.txt"

# Wall-clock nanoseconds of one run: "$1" on stdin, the rest the command and its arguments, run
# straight from this shell. The shell's own clock, in microseconds: a `date` would add its own
# start-up to the time.
wall_nanoseconds() {
  local input=$1 start end
  shift
  start=${EPOCHREALTIME/[.,]/}
  "$@" <"$input" >/dev/null 2>&1
  end=${EPOCHREALTIME/[.,]/}
  echo $(((end - start) * 1000))
}
