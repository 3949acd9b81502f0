#!/usr/bin/env bash
# The same runs on the desktop build and on the browser build's code (built for node): every
# scenario script, and a run of each mode cut off in mid-play, is recorded by one build and
# played by the other, both ways; every field of the final state dump (its log aside) must be the
# same. Then the bits of sin and cos over the game's angles: the C libraries' (counted, for the
# record) and the engine's (must not differ).
#   tests/cross_build_test.sh NATIVE_BINARY NODE_JS WORK_DIR [JOBS]
# With another native binary in place of the .js (a build with other compiler flags, as
# tests/flags_build_test.sh makes), the same runs go between the two binaries, without the table.
set -euo pipefail
native=$(realpath "$1")
nodejs=$(realpath "$2")
work=$3
jobs=${4:-2}
root=$(cd "$(dirname "$0")/.." && pwd)
# Debian's node keeps emscripten's helpers (acorn) where others do not look.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
rm -rf "$work"
mkdir -p "$work/cases"
work=$(realpath "$work")

# A run of mode M (fast speed when F is 1) played by the built-in player and cut off after S
# seconds of play: the replay ends in the middle of a run, ball and rings in flight.
midrun() {
  local m=$1 f=$2 s=$3
  cat >"$work/cases/midrun_mode${m}_fast${f}.twq" <<SCRIPT
pref int keyIsFirstTimeLaunch 1
pref int lifeTimePlays 2
pref int isFastMode $f
services signed-in
network off
boot
until ui.canStartGame == true max 10
call Controllers LoadGameMode $m
until level.controller == "LevelController$m" max 3
until ui.canStartGame == true max 10
autoplay on
tap
until game.state == "Playing" max 2
wait $s
SCRIPT
}
for m in 0 1 2 3; do midrun "$m" 0 25; done
midrun 0 1 20
midrun 3 1 20
cp "$root"/tests/scenarios/*.twq "$work/cases/"

# One case, both ways. Prints "ok NAME" or what differs.
run_case() {
  local script=$1 name dir
  name=$(basename "$script" .twq)
  dir="$work/runs/$name"
  mkdir -p "$dir"
  local fail=0 other=(node "$nodejs")
  case $nodejs in *.js) ;; *) other=("$nodejs") ;; esac
  for way in native-to-node node-to-native; do
    local rec=("$native") play=("${other[@]}")
    if [ "$way" = node-to-native ]; then rec=("${other[@]}"); play=("$native"); fi
    # The script's own checks are its own test; only the recording and its end matter here.
    timeout 600 "${rec[@]}" --headless --script "$script" --data-dir "$dir/$way-data" --fresh-data \
      --record "$dir/$way.replay" >"$dir/$way.recorded" 2>"$dir/$way.recorded.err" || true
    if [ ! -s "$dir/$way.replay" ]; then
      echo "FAIL $name ($way): no replay recorded"; tail -n 3 "$dir/$way.recorded.err"; fail=1; continue
    fi
    if ! timeout 600 "${play[@]}" --headless --replay "$dir/$way.replay" --script-commands >"$dir/$way.played" 2>"$dir/$way.played.err"; then
      echo "FAIL $name ($way): the replay did not reach the recorded end"; tail -n 3 "$dir/$way.played.err"; fail=1; continue
    fi
    if ! python3 "$root/tests/cross/compare_dumps.py" "$dir/$way.recorded" "$dir/$way.played"; then
      echo "FAIL $name ($way): the final dumps differ"; fail=1; continue
    fi
  done
  [ $fail = 0 ] && echo "ok $name"
  return 0
}
export -f run_case
export native nodejs work root
ls "$work"/cases/*.twq | xargs -P "$jobs" -I{} bash -c 'run_case "$@"' _ {} | tee "$work/results.txt"
cases=$(ls "$work"/cases/*.twq | wc -l)
passed=$(grep -c '^ok ' "$work/results.txt" || true)
echo "cross-build: $passed of $cases cases play to the same end both ways"
case $nodejs in *.js) ;; *) [ "$passed" = "$cases" ]; exit ;; esac

# The sine and cosine over the game's angles, on both builds.
em++ -std=c++20 -O2 -fno-fast-math -ffp-contract=off -I"$root" -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 \
  "$root/tests/cross/math_table.cpp" "$root/engine/core/DetMath.cpp" -o "$work/math_table.js"
c++ -std=c++20 -O2 -fno-fast-math -ffp-contract=off -I"$root" \
  "$root/tests/cross/math_table.cpp" "$root/engine/core/DetMath.cpp" -o "$work/math_table"
"$work/math_table" >"$work/math.native"
node "$work/math_table.js" >"$work/math.node"
python3 - "$work/math.native" "$work/math.node" <<'PY'
import sys
a = [l.split() for l in open(sys.argv[1])]
b = [l.split() for l in open(sys.argv[2])]
assert len(a) == len(b) and a, "the tables differ in length"
lib = sum(1 for x, y in zip(a, b) if x[1:3] != y[1:3])
own = sum(1 for x, y in zip(a, b) if x[3:5] != y[3:5])
n = len(a)
print(f"sin/cos bits differ between the builds on {lib} of {n} angles ({100 * lib / n:.2f} %) with the C libraries, "
      f"on {own} with the engine's")
sys.exit(1 if own else 0)
PY
[ "$passed" = "$cases" ]
