#!/usr/bin/env bash
# The engine layer includes nothing of the game: engine/ never names a header under src/.
# Cheap (one grep), run by .ci/run before the builds.
set -euo pipefail
cd "$(dirname "$0")/.."
if bad=$(grep -rnE '^\s*#\s*include\s*[<"](\.\./)*src/' engine); then
    echo "engine/ includes game code:"
    echo "$bad"
    exit 1
fi
echo "includes: engine/ includes nothing of src/"
