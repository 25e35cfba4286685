#!/usr/bin/env bash
# The page's cut list in Debian's chromium beside ondrel-convert --csv on the same 20,000 and
# 200,000 rows, in one run (bench/web_cut_list.js): its table's first screen and whole list, each
# with the goal of at most 3x the program, and its Download CSV. Builds the site and the program
# first.
#   ONDREL_BUILD_DIR  the build folder of ondrel-convert (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ONDREL_BUILD_DIR:-build}
scripts/web >/dev/null
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target ondrel-convert >/dev/null
ONDREL_CONVERT=$PWD/$build/programs/convert/ondrel-convert NODE_PATH=$(scripts/web-modules) \
  node bench/web_cut_list.js
