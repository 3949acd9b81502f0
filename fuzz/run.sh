#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a few seconds, seeded from the
# project's own scripts, replays recorded from them, the game data and stored settings files.
# Skips (exit 0) where clang or its fuzzer runtime is missing. A crash stops the run (exit 1) and
# leaves the input that caused it in build/fuzz/crashes.
#   fuzz/run.sh [SECONDS-PER-TARGET]     (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
build=build/fuzz

# The fuzzer runtime comes with libclang-rt-*-dev (tools/install-deps.sh installs it).
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! command -v clang++ >/dev/null || ! clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "fuzz: skipped, clang's fuzzer runtime is not there"
  exit 0
fi

[ -f $build/build.ninja ] || cmake -S fuzz -B $build -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build $build

# Seeds, fresh each run.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{replay,track,script,game_data,prefs} $build/crashes
cp tests/scenarios/*.twq "$seeds/script/"
cp data/game.json "$seeds/game_data/"
cp fuzz/seeds/prefs/*.json "$seeds/prefs/"
cp fuzz/seeds/track/* "$seeds/track/"
# Replays recorded from a few scripts and a played run, when the game is built; the first byte is
# the target's own (0: as it is, 1: sealed again after a change, 2/3: as a script's recording).
game=build/release/twirqs
if [ -x $game ]; then
  n=0
  for script in tests/scenarios/classic_run_to_death.twq tests/scenarios/coins_purchase_500.twq \
                tests/scenarios/escape_continue.twq tests/scenarios/reminders.twq; do
    [ -f "$script" ] || continue
    n=$((n + 1))
    $game --headless --script "$script" --data-dir "$seeds/data$n" --fresh-data --record "$seeds/r$n" >/dev/null 2>&1 || true
    [ -s "$seeds/r$n" ] && { printf '\001'; cat "$seeds/r$n"; } >"$seeds/replay/script$n" &&
      { printf '\003'; cat "$seeds/r$n"; } >"$seeds/replay/script$n-commands"
  done
  $game --headless --autoplay --frames 1200 --data-dir "$seeds/data-auto" --fresh-data --record "$seeds/auto" \
    >/dev/null 2>&1 || true
  [ -s "$seeds/auto" ] && { printf '\000'; cat "$seeds/auto"; } >"$seeds/replay/autoplay"
  # The best run's track that session kept.
  for t in "$seeds"/data-auto/replays/best-*.track; do
    [ -s "$t" ] && { printf '\000'; cat "$t"; } >"$seeds/track/$(basename "$t")"
  done
  rm -rf "$seeds"/data* "$seeds"/r[0-9]* "$seeds/auto"
fi

status=0
for target in replay track script game_data prefs; do
  corpus=$build/corpus/$target
  rm -rf "$corpus"
  mkdir -p "$corpus"
  if ! $build/fuzz_$target "$corpus" "$seeds/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix=$build/crashes/$target- -print_final_stats=1 \
      >$build/$target.log 2>&1; then
    echo "fuzz: $target FAILED (see $build/$target.log and $build/crashes)"
    tail -n 30 $build/$target.log
    status=1
  else
    echo "fuzz: $target $(grep -o 'stat::number_of_executed_units: *[0-9]*' $build/$target.log | grep -o '[0-9]*$') inputs in ${seconds} s"
  fi
done
exit $status
