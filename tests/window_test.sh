#!/usr/bin/env bash
# Opens the game's real window on a virtual display, runs its frames and checks it quit cleanly
# after presenting a first frame. The run, recorded, replays headless to the same end, and the
# window shows the game's icon.
set -euo pipefail
binary=$1
data=$2
mkdir -p "$data"
out=$(xvfb-run -a -s "-screen 0 800x1000x24" "$binary" --frames 180 --mute --autoplay --data-dir "$data" --fresh-data \
  --record "$data/window.replay")
echo "$out"
grep -Eq '^first-frame [0-9.]+$' <<<"$out"
"$binary" --headless --replay "$data/window.replay" >/dev/null

# The icon is asked of the open window; the game ends cleanly on SIGTERM.
icon=$(xvfb-run -a -s "-screen 0 800x1000x24" sh -c '
  "$1" --mute --data-dir "$2" >/dev/null 2>&1 & game=$!
  for i in $(seq 300); do
    icon=$(xprop -name Twirqs _NET_WM_ICON 2>/dev/null | head -n 1 || true)
    # The window may be seen before its icon is set.
    case $icon in *"Icon ("*) break ;; esac
    sleep 0.1
  done
  kill -TERM $game
  wait $game
  echo "$icon"' icon "$binary" "$data")
echo "$icon"
grep -q 'Icon (128 x 128)' <<<"$icon"
