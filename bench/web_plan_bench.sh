#!/usr/bin/env bash
# The page's planner in Debian's chromium beside ondrel-plan on the same cut lists, in one run
# (bench/web_plan.js). Builds the site and the program first.
#   ONDREL_BUILD_DIR  the build folder of ondrel-plan (default build)
#   RUNS              runs of each instance, the median taken (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ONDREL_BUILD_DIR:-build}
scripts/web >/dev/null
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target ondrel-plan >/dev/null
ONDREL_PLAN=$PWD/$build/programs/plan/ondrel-plan NODE_PATH=$(scripts/web-modules) node bench/web_plan.js
