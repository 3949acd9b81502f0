#!/usr/bin/env bash
# Flags a build may add do not change the simulation's bits: the game built again with
# -ffast-math (and -march=haswell, fused multiply-add in hardware, where this machine has it) in
# CMAKE_CXX_FLAGS, before the project's own -fno-fast-math -ffp-contract=off, must hold no fused
# multiply-add, no start-up code of -ffast-math, and play every case of the cross-build test
# recorded by the plain build to the same end, and the other way round.
#   tests/flags_build_test.sh PLAIN_BINARY WORK_DIR [JOBS]
set -euo pipefail
plain=$(realpath "$1")
work=$2
jobs=${3:-2}
root=$(cd "$(dirname "$0")/.." && pwd)
flags=-ffast-math
grep -qw fma /proc/cpuinfo && flags="$flags -march=haswell"
mkdir -p "$work"
work=$(realpath "$work")
# Only the game: no tests, benchmarks or server; no whole-program link, which only makes it slower.
cmake -S "$root" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTWIRQS_WERROR=ON -DTWIRQS_TESTS=OFF \
  -DTWIRQS_BENCH=OFF -DTWIRQS_SERVER=OFF -DTWIRQS_LTO=OFF "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
cmake --build "$work/build" -j "$jobs" --target twirqs >/dev/null
game=$work/build/twirqs
echo "flags build: $flags"
# Nor in the HTTP module the game loads (it would set the same for the whole process).
for f in "$game" "$work/build/twirqs-http.so"; do
  if nm "$f" | grep -q set_fast_math; then echo "FAIL: the -ffast-math start-up code is linked into $f"; exit 1; fi
done
if objdump -d --no-show-raw-insn "$game" | grep -qE '\svfn?m(add|sub)'; then
  echo "FAIL: fused multiply-adds in the game"; exit 1
fi
"$root/tests/cross_build_test.sh" "$plain" "$game" "$work/cross" "$jobs"
