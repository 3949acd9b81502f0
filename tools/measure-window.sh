#!/usr/bin/env bash
# The game's window beside a bare SDL2 window that only clears and presents, on the same virtual
# display: resident memory and the CPU time of N drawn frames (default 1200; the game's count
# starts at the first frame of a run, driven by the built-in player). With RUNS above 1 the two
# take turns RUNS times, so a change in the machine's load falls on both alike, and the medians
# and ranges of the ratios close the report. The load average is shown before and after.
# Usage: tools/measure-window.sh [FRAMES] [RUNS]   (after `make build`)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-1200}
runs=${2:-1}
build=build/release
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { xvfb-run -a -s "-screen 0 800x1000x24" "$@"; }
value() { awk -v k="$1" '$1 == k { print $2 }' <<<"$2"; }
load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "load average before: $(load)"
ratios=()
for ((i = 1; i <= runs; i++)); do
    # A returning player each time: a first launch would spend its first minutes in the tutorial.
    rm -rf "$data" && mkdir -p "$data"
    echo '{"version":1,"values":{"keyIsFirstTimeLaunch":1}}' >"$data/prefs.json"
    bare=$(run "$build/bench/twirqs_bare_window" "$frames")
    game=$(run "$build/twirqs" --measure "$frames" --mute --autoplay --data-dir "$data" 2>/dev/null)
    [ "$runs" -gt 1 ] && echo "run $i:"
    echo "bare window: $(tr '\n' ' ' <<<"$bare")"
    echo "game:        $(grep -E '^(renderer|measured-frames|cpu-seconds|rss-mb|peak-rss-mb|heap-in-use-mb) ' <<<"$game" | tr '\n' ' ')"
    line=$(awk -v gc="$(value cpu-seconds "$game")" -v bc="$(value cpu-seconds "$bare")" \
        -v gr="$(value rss-mb "$game")" -v br="$(value rss-mb "$bare")" \
        'BEGIN { printf "%.3f %.3f %.1f %.1f %.2f %.2f", gr / br, gc / bc, gr, br, gc, bc }')
    read -r mem cpu gr br gc bc <<<"$line"
    echo "resident memory: $gr MB vs $br MB = $mem x"
    echo "CPU for the frames: $gc s vs $bc s = $cpu x"
    ratios+=("$mem $cpu")
done
echo "load average after: $(load)"
if [ "$runs" -gt 1 ]; then
    printf '%s\n' "${ratios[@]}" | awk '
        { m[NR] = $1; c[NR] = $2 }
        function median(a, n,   i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        END {
            n = NR
            mm = median(m, n); lo = m[1]; hi = m[n]
            cm = median(c, n)
            printf "resident memory over %d runs: median %.2f x (%.2f to %.2f)\n", n, mm, lo, hi
            printf "CPU over %d runs: median %.2f x (%.2f to %.2f)\n", n, cm, c[1], c[n]
        }'
fi
