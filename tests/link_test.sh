#!/usr/bin/env bash
# Links from the command line: a damaged one is refused in one line (exit 2), a run of the built-in
# player makes no link of the player's own (a link's round trip and play: tests/unit/replay).
set -uo pipefail
binary=$1
script=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "link test: $*" >&2; exit 1; }

"$binary" --headless --replay "https://example.com/#run=AAAAbroken" >/dev/null 2>"$work/damaged.err"
[ $? -eq 2 ] || fail "a damaged link did not exit 2"
[ "$(wc -l <"$work/damaged.err")" -eq 1 ] || fail "a damaged link said more than one line: $(cat "$work/damaged.err")"

# A best run of the built-in player is kept, but it is not the player's to share.
"$binary" --headless --script "$script" --data-dir "$work/data" --fresh-data >/dev/null 2>&1
kept="$work/data/replays/best-classic-normal.replay"
[ -s "$kept" ] || fail "no best run was kept"
"$binary" --share-link "$kept" >/dev/null 2>"$work/autoplay.err"
[ $? -eq 2 ] || fail "a run of the built-in player made a link"
grep -q "built-in player" "$work/autoplay.err" || fail "the refusal does not say why: $(cat "$work/autoplay.err")"
