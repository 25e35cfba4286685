#!/usr/bin/env bash
# Line coverage of the core that a fuzz corpus reaches: builds the targets with clang's source
# coverage, replays each corpus once and reports the converter's and the shop library's files.
#   fuzz/coverage.sh [corpus root, default fuzz/corpus] [build folder, default /tmp/ondrel-fuzz-cov]
# The root holds <target>/ folders of inputs, or the <target>/corpus/ folders a kept run leaves.
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=$(realpath "${1:-fuzz/corpus}")
build=${2:-/tmp/ondrel-fuzz-cov}
flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DONDREL_FUZZ=ON -DONDREL_BUILD_GUI=OFF -DONDREL_BUILD_TESTS=OFF -DONDREL_BUILD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_solve fuzz_fraction_decimal fuzz_shop >/dev/null
rm -f "$build"/*.profraw
for target in solve fraction_decimal shop; do
  inputs="$corpus/$target"
  [ -d "$inputs/corpus" ] && inputs="$inputs/corpus"
  LLVM_PROFILE_FILE="$build/$target.profraw" "$build/fuzz/fuzz_$target" -runs=0 \
    "$inputs" >/dev/null 2>&1
done
llvm-profdata merge -o "$build/fuzz.profdata" "$build"/*.profraw
sources=(converter/number_reader.cpp converter/fraction_writer.cpp converter/limit_search.cpp
         converter/decimal_text.cpp converter/solve.cpp converter/utf8.cpp shop/*.cpp)
llvm-cov report "$build/fuzz/fuzz_solve" -object "$build/fuzz/fuzz_fraction_decimal" \
  -object "$build/fuzz/fuzz_shop" \
  -instr-profile="$build/fuzz.profdata" "${sources[@]}"
