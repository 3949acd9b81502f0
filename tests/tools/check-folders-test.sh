#!/usr/bin/env bash
# tools/check-folders.sh on small trees of its own: what passes, what fails and what it says.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/tools/check-folders.sh"
failed=0

# One case: a tree of "path:line" files, the knot list, the options, the exit code and a text the
# output must hold.
check() {
    local name=$1 files=$2 knot=$3 args=$4 want=$5 says=$6
    local dir
    dir=$(mktemp -d)
    mkdir -p "$dir/tools"
    cp "$script" "$dir/tools/"
    printf '# lowest first\nlow   the data\nhigh  what uses it\n' >"$dir/tools/folders.txt"
    printf '%b' "$knot" >"$dir/tools/folders-knot.txt"
    local entry
    while IFS= read -r entry; do
        [ -z "$entry" ] && continue
        mkdir -p "$dir/$(dirname "${entry%%:*}")"
        printf '%s\n' "${entry#*:}" >>"$dir/${entry%%:*}"
    done <<<"$files"
    local out code
    # shellcheck disable=SC2086
    out=$("$dir/tools/check-folders.sh" $args 2>&1)
    code=$?
    if [ "$code" != "$want" ] || [[ "$out" != *"$says"* ]]; then
        echo "FAIL $name: exit $code (wanted $want), output:"
        echo "$out"
        failed=1
    fi
    rm -rf "$dir"
}

up='src/high/A.cpp:#include "src/low/B.h"'
down='src/low/B.cpp:#include "src/high/A.h"'
check "one way passes" "$up" "" "" 0 "but for 0 still listed"
check "an include against the order fails and is named" "$up"$'\n'"$down" "" "" 1 \
    "src/low/B.cpp includes src/high/A.h (high/ comes after low/)"
check "a listed include against the order passes" "$up"$'\n'"$down" "src/low/B.cpp src/high/A.h\n" "" 0 \
    "but for 1 still listed"
check "a listed include that is gone fails" "$up" "src/low/B.cpp src/high/A.h\n" "" 1 \
    "no longer there, drop it from tools/folders-knot.txt: src/low/B.cpp src/high/A.h"
check "a folder outside the order fails" "$up"$'\n''src/other/C.cpp:#include "src/low/B.h"' "" "" 1 \
    "src/other/ is not in tools/folders.txt"
check "the edges and their cycle are listed" "$up"$'\n'"$down" "" "--edges" 0 "cycle: "
check "edges against the order are marked" "$up"$'\n'"$down" "" "--edges" 0 "low -> <high(1)"
exit $failed
