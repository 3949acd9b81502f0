#!/usr/bin/env bash
# Makes the README's pictures with the game itself: each script in tools/shots drives the game
# headless to a state and writes its screenshot under docs/. Run from the repository's root after
# a build. The share card is drawn from a run played by tools/shots/cards/run.twq.
set -euo pipefail
bin=${1:-build/release/twirqs}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in tools/shots/*.twq; do
  "$bin" --headless --script "$script" --data-dir "$data/$(basename "$script" .twq)" --fresh-data >/dev/null
done
# The share card of a run: the game draws it from the run it just played.
"$bin" --headless --script tools/shots/cards/run.twq --data-dir "$data/card" --fresh-data \
  --share-card docs/share-card.png >/dev/null
