#!/usr/bin/env bash
# Opens the game's real window on a virtual display, runs its frames and checks it quit cleanly
# after presenting a first frame.
set -euo pipefail
binary=$1
data=$2
out=$(xvfb-run -a -s "-screen 0 800x1000x24" "$binary" --frames 180 --mute --autoplay --data-dir "$data" --fresh-data)
echo "$out"
grep -Eq '^first-frame [0-9.]+$' <<<"$out"
