#!/usr/bin/env bash
# Makes the README's pictures with the game itself: each script in tools/shots drives the game
# headless to a state and writes its screenshot under docs/. Run from the repository's root after
# a build. The share card is drawn from a run played by tools/shots/cards/run.twq; the world
# leaderboards are shot against a twirqs-server of this build that the script starts itself.
set -euo pipefail
bin=${1:-build/release/twirqs}
data=$(mktemp -d)
server_pid=
trap '[ -z "$server_pid" ] || kill "$server_pid"; rm -rf "$data"' EXIT
for script in tools/shots/*.twq; do
  "$bin" --headless --script "$script" --data-dir "$data/$(basename "$script" .twq)" --fresh-data >/dev/null
done
# The share card of a run: the game draws it from the run it just played.
"$bin" --headless --script tools/shots/cards/run.twq --data-dir "$data/card" --fresh-data \
  --share-card docs/share-card.png >/dev/null

# The leaderboards with the world's rows: a score server of its own with SQLite on a free loopback
# port, a few players' runs accepted by it (tools/shots/world/post-runs.py), one of them the
# shooting game's player's, and the game shooting the screen with scores.server set to it.
server=$(dirname "$bin")/server/twirqs-server
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$server" --listen 127.0.0.1:"$port" --db sqlite:"$data/scores.db" --workers 2 2>"$data/server.log" &
server_pid=$!
runs=()
for target in 31 26 21 16 12 8; do
  mkdir -p "$data/runs/run-$target"
  cat >"$data/runs/run-$target/run.twq" <<EOF
pref int keyIsFirstTimeLaunch 1
boot
until ui.canStartGame == true max 10
tap
until game.state == "Playing" max 2
until rings.length >= 1 max 5
autoplay on
until player.currentScore >= $target max 240
autoplay off
until ball.isDead == true max 60
until ui.canStartGame == true max 20
EOF
  "$bin" --headless --script "$data/runs/run-$target/run.twq" --data-dir "$data/runs/run-$target" --fresh-data \
    --seed "$target" >/dev/null &
  runs+=($!)
done
wait "${runs[@]}"
mkdir -p "$data/world" "$data/game-data"
python3 tools/shots/world/post-runs.py "http://127.0.0.1:$port" "$data/runs" "$data/world"
cp -r data/. "$data/game-data"
python3 -c 'import json, sys; p = sys.argv[1]; c = json.load(open(p)); c["scores"] = {"server": sys.argv[2]}; json.dump(c, open(p, "w"), indent=2)' \
  "$data/game-data/game.json" "http://127.0.0.1:$port"
"$bin" --headless --script tools/shots/world/leaderboards.twq --data-dir "$data/world" --game-data "$data/game-data" \
  --fresh-data >/dev/null
