#!/usr/bin/env bash
# Makes the README's pictures of a run of each mode with the game's own --screenshot (after `make build`).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/twirqs
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --script tools/screenshots/classic.twq --screenshot docs/run.png --at 23 --data-dir "$data" --fresh-data >/dev/null
"$bin" --script tools/screenshots/tiktok.twq --screenshot docs/tiktok.png --at 19.2 --data-dir "$data" --fresh-data >/dev/null
"$bin" --script tools/screenshots/inverse.twq --screenshot docs/inverse.png --at 22 --data-dir "$data" --fresh-data >/dev/null
"$bin" --script tools/screenshots/escape.twq --screenshot docs/escape.png --at 24 --data-dir "$data" --fresh-data >/dev/null
