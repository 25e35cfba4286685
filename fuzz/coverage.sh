#!/usr/bin/env bash
# Line coverage of the core that a fuzz corpus reaches: builds the targets with clang's source
# coverage, replays each corpus once and reports the window's answer files and the core's.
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
targets=(solve fraction_decimal shop)
programs=() objects=()
for target in "${targets[@]}"; do
  programs+=("fuzz_$target")
  objects+=(-object "$build/fuzz/fuzz_$target")
done
cmake --build "$build" -j "${ONDREL_JOBS:-$(nproc)}" --target "${programs[@]}" >/dev/null
rm -f "$build"/*.profraw
for target in "${targets[@]}"; do
  inputs="$corpus/$target"
  [ -d "$inputs/corpus" ] && inputs="$inputs/corpus"
  LLVM_PROFILE_FILE="$build/$target.profraw" "$build/fuzz/fuzz_$target" -runs=0 \
    "$inputs" >/dev/null 2>&1
done
llvm-profdata merge -o "$build/fuzz.profdata" "$build"/*.profraw
llvm-cov report "${objects[@]:1}" -instr-profile="$build/fuzz.profdata" window/answer/*.cpp core/*.cpp
