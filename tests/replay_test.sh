#!/usr/bin/env bash
# Records a scenario script's run and plays the replay back headless: the replay must reach the
# recorded end (the game compares the final state and says where it differs).
set -euo pipefail
binary=$1
script=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
# The script's own checks are its own test; here only the recording matters.
"$binary" --headless --script "$script" --data-dir "$work/data" --fresh-data --record "$work/run.replay" \
  >"$work/recorded.txt" 2>"$work/recorded.err" || true
test -s "$work/run.replay"
"$binary" --headless --replay "$work/run.replay" --script-commands >"$work/played.txt"
# Both print the final state dump as their last line.
[ "$(tail -n 1 "$work/recorded.txt" | head -c 1)" = "{" ]
[ "$(tail -n 1 "$work/played.txt" | head -c 1)" = "{" ]
