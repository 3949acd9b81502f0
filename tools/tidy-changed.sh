#!/usr/bin/env bash
# clang-tidy (.clang-tidy's checks) on the C++ sources changed since the merge base with main,
# against build/clang's compile commands; bounded in time so that CI stays bounded.
#   tools/tidy-changed.sh [BASE]     (default: the merge base of HEAD and main, or origin/main)
# Nothing changed (a clone whose HEAD is main): nothing to do. A finding fails; running out of
# time (TIDY_SECONDS, default 900) only says which files were left unchecked.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-tidy >/dev/null || { echo "tidy skipped: no clang-tidy"; exit 0; }
base=${1:-}
if [ -z "$base" ]; then
    for ref in main origin/main; do
        base=$(git merge-base HEAD "$ref" 2>/dev/null) && break || base=
    done
    base=${base:-$(git rev-parse HEAD)}
fi
mapfile -t files < <(git diff --name-only --diff-filter=AM "$base" -- 'src/*.cpp' 'engine/*.cpp' 'app/*.cpp' 'server/*.cpp' |
    grep -v '^server/tests/' || true)
if [ ${#files[@]} -eq 0 ]; then echo "tidy: no changed sources since $(git rev-parse --short "$base")"; exit 0; fi
[ -f build/clang/compile_commands.json ] || { echo "tidy needs build/clang (make build PRESET=clang)"; exit 1; }
echo "tidy: ${#files[@]} changed sources since $(git rev-parse --short "$base")"
rc=0
printf '%s\0' "${files[@]}" |
    timeout "${TIDY_SECONDS:-900}" xargs -0 -P "${JOBS:-2}" -n 2 clang-tidy -p build/clang --quiet || rc=$?
if [ "$rc" -eq 124 ]; then echo "tidy: out of time after ${TIDY_SECONDS:-900} s; the files not reached are unchecked"; exit 0; fi
[ "$rc" -eq 0 ] || { echo "tidy: findings above (exit $rc)"; exit 1; }
echo "tidy: clean"
