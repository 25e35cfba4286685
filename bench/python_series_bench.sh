#!/usr/bin/env bash
# The Python package beside ondrel-convert and beside a pure-Python apply: see
# bench/python_series_bench.py. Debian's own Python, whatever python3 stands first on the PATH.
#   ONDREL_BUILD_DIR   the build folder (default build)
#   ONDREL_BENCH_RUNS  rounds of each (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ONDREL_BUILD_DIR:-build}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target ondrel-convert ondrel_python >/dev/null
PYTHONPATH=$PWD/$build/python PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 bench/python_series_bench.py \
  "$build/programs/convert/ondrel-convert"
