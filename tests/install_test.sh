#!/usr/bin/env bash
# Installs the game into a temporary prefix and runs the installed binary with its source tree out
# of sight (a private mount over it): it must find its data in the prefix, play a scenario script
# and quit cleanly. The desktop entry and the metainfo must pass their validators.
set -euo pipefail
build=$1
source=$2
app_id=org.twirqs.Twirqs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null
for size in 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  # A PNG of that size: the width and height stand in its header.
  [ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')" = \
    "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] || { echo "bad icon $icon"; exit 1; }
done
grep -Eqx 'twirqs [0-9]+\.[0-9]+\.[0-9]+' <<<"$("$prefix/bin/twirqs" --version)"

cat >"$work/installed.twq" <<SCRIPT
pref int keyIsFirstTimeLaunch 1
boot
until ui.canStartGame == true max 10
expect log contains "Game data: $prefix/share/twirqs/game.json"
expect level.palette.length == 6
tap
until game.state == "Playing" max 2
app quit
SCRIPT

# A mount namespace of its own; without root, inside a user namespace of its own too.
hide=
for flags in -m -rm; do
  if unshare $flags --propagation private true 2>/dev/null; then hide=$flags; break; fi
done
if [ -z "$hide" ]; then
  echo "skipped: this machine cannot hide the source tree from a process"
  exit 77
fi
hidden() { unshare $hide --propagation private sh -c 'mount -t tmpfs none "$1" && shift && exec "$@"' hide "$source" "$@"; }
out=$(hidden "$prefix/bin/twirqs" --headless --script "$work/installed.twq" --data-dir "$work/data")
# The quit line, then the last state the runner prints after it.
# sed reads to the end: head would leave tail writing into a closed pipe (the last dump is long).
quitLine=$(tail -n 2 <<<"$out" | sed -n 1p)
echo "$quitLine"
grep -q '"quit":true' <<<"$quitLine"

# The HTTP client is a module of its own: the binary does not load it (nor TLS) at launch, and with
# a score server set the installed game finds it in the prefix.
if readelf -d "$prefix/bin/twirqs" | grep -E 'NEEDED.*(httplib|libssl|libcrypto)'; then
  echo "the binary loads the HTTP client at launch"; exit 1
fi
mkdir -p "$work/served"
sed 's|"scores": {"server": ""}|"scores": {"server": "http://127.0.0.1:9"}|' "$prefix/share/twirqs/game.json" >"$work/served/game.json"
grep -q '127.0.0.1:9' "$work/served/game.json"
cat >"$work/served.twq" <<SCRIPT
pref int keyIsFirstTimeLaunch 1
boot
until ui.canStartGame == true max 10
app quit
SCRIPT
served=$(hidden "$prefix/bin/twirqs" --headless --script "$work/served.twq" --data-dir "$work/served-data" --game-data "$work/served")
if grep -q 'HTTP: no client' <<<"$served"; then echo "the installed game has no HTTP client"; exit 1; fi

# --game-data still points the installed game elsewhere.
mkdir -p "$work/other"
cp "$prefix/share/twirqs/game.json" "$work/other/game.json"
cat >"$work/other.twq" <<SCRIPT
boot
expect log contains "Game data: $work/other/game.json"
SCRIPT
hidden "$prefix/bin/twirqs" --headless --script "$work/other.twq" --data-dir "$work/data" --game-data "$work/other" >/dev/null
