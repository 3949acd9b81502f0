#!/usr/bin/env bash
# Formats the C++ sources with the repository's .clang-format.
#   tools/format.sh            formats every tracked C++ file in place
#   tools/format.sh --check    changes nothing; lists the files that would change (exit 1 if any)
#   tools/format.sh FILE...    formats just these files
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = --check ]; then check=1; shift; fi
if [ $# -gt 0 ]; then files=("$@"); else
    mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inl' | grep -v '^third_party/')
fi
if [ $check = 1 ]; then
    changed=0
    for f in "${files[@]}"; do
        if ! clang-format --style=file "$f" | cmp -s - "$f"; then echo "$f"; changed=1; fi
    done
    exit $changed
fi
clang-format --style=file -i "${files[@]}"
