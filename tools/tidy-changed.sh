#!/usr/bin/env bash
# clang-tidy (.clang-tidy's checks) on the C++ sources changed since the merge base with main,
# against build/clang's compile commands; bounded in time so that CI stays bounded.
#   tools/tidy-changed.sh [BASE]     (default: the merge base of HEAD and main)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-tidy >/dev/null || { echo "tidy skipped: no clang-tidy"; exit 0; }
[ -f build/clang/compile_commands.json ] || { echo "tidy needs build/clang (make build PRESET=clang)"; exit 1; }
base=${1:-$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)}
mapfile -t files < <(git diff --name-only --diff-filter=AM "$base" -- 'src/*.cpp' 'engine/*.cpp' 'app/*.cpp')
if [ ${#files[@]} -eq 0 ]; then echo "tidy: no changed sources since $(git rev-parse --short "$base")"; exit 0; fi
echo "tidy: ${#files[@]} changed sources since $(git rev-parse --short "$base")"
timeout "${TIDY_SECONDS:-900}" printf '%s\0' "${files[@]}" |
    timeout "${TIDY_SECONDS:-900}" xargs -0 -P "${JOBS:-2}" -n 4 clang-tidy -p build/clang --quiet
