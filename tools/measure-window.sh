#!/usr/bin/env bash
# The game's window beside a bare SDL2 window that only clears and presents, in one run on the
# same virtual display: resident memory and the CPU time of N drawn frames (default 1200; the
# game's count starts at the first frame of a run, driven by the built-in player).
# Usage: tools/measure-window.sh [FRAMES]   (after `make build`)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-1200}
build=build/release
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { xvfb-run -a -s "-screen 0 800x1000x24" "$@"; }
bare=$(run "$build/bench/twirqs_bare_window" "$frames")
game=$(run "$build/twirqs" --measure "$frames" --mute --autoplay --data-dir "$data" --fresh-data)
value() { awk -v k="$1" '$1 == k { print $2 }' <<<"$2"; }
echo "bare window: $(tr '\n' ' ' <<<"$bare")"
echo "game:        $(grep -E '^(renderer|measured-frames|cpu-seconds|rss-mb|peak-rss-mb) ' <<<"$game" | tr '\n' ' ')"
awk -v gc="$(value cpu-seconds "$game")" -v bc="$(value cpu-seconds "$bare")" \
    -v gr="$(value rss-mb "$game")" -v br="$(value rss-mb "$bare")" \
    'BEGIN { printf "resident memory: %.1f MB vs %.1f MB = %.2f x\nCPU for the frames: %.2f s vs %.2f s = %.2f x\n", gr, br, gr / br, gc, bc, gc / bc }'
