#!/usr/bin/env bash
# Launch to the first drawn frame: the game's window (a returning player, muted) against the bare
# SDL2 window that clears and presents (bench/bare), both under one Xvfb, taking turns RUNS times
# (default 15). The time is from starting the process to its "first-frame" line; medians, ranges
# and the median of the ratios, with the load average before and after.
# Usage: tools/measure-launch.sh [RUNS] [BUILD]   (after `make build`)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=${2:-build/release}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo '{"version":1,"values":{"keyIsFirstTimeLaunch":1}}' >"$data/prefs.json"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 800x1000x24" python3 - "$runs" "$build" "$data" <<'PY'
import statistics, subprocess, sys, time
runs, build, data = int(sys.argv[1]), sys.argv[2], sys.argv[3]
def launch(cmd):
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    ms = None
    for line in p.stdout:
        if line.startswith("first-frame"):
            ms = (time.perf_counter() - t0) * 1000
            break
    p.stdout.close()
    p.wait()
    if ms is None: sys.exit("no first frame from " + cmd[0])
    return ms
game, bare = [], []
for _ in range(runs):
    bare.append(launch([build + "/bench/twirqs_bare_window", "1"]))
    game.append(launch([build + "/twirqs", "--frames", "1", "--mute", "--data-dir", data]))
ratios = sorted(g / b for g, b in zip(game, bare))
def show(name, v):
    print(f"{name}: median {statistics.median(v):.1f} ms ({min(v):.1f} to {max(v):.1f})")
show("bare window", bare)
show("game", game)
print(f"ratio over {runs} runs: median {statistics.median(ratios):.2f} x ({ratios[0]:.2f} to {ratios[-1]:.2f})")
PY
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
