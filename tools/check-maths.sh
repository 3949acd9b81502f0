#!/usr/bin/env bash
# The simulation's elementary functions come from engine/core/DetMath.h: the C libraries round
# sin, cos, atan2, exp... differently on each build, and a run must end in the same bits on all.
# Lists every call of the library's own in engine/, src/ and app/ outside the drawing-only
# backends below; fails when there is one. sqrt, fmod, floor and their kin are exact and stay.
#   tools/check-maths.sh [SOURCE_DIR]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"
# Drawing only: what they compute goes to the screen and never back into the game's state.
allowed=(
  engine/backend/DrawListPainter.cpp
  engine/backend/DrawStats.cpp
  engine/web/WebRenderer.cpp
  engine/core/DetMath.h
  engine/core/DetMath.cpp
)
names='sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|log|log2|log10|log1p|pow|hypot|cbrt|erf|erfc|tgamma|lgamma|sincos'
files=$(find engine src app -name '*.cpp' -o -name '*.h' | sort)
found=0
for f in $files; do
  skip=0
  for a in "${allowed[@]}"; do [ "$f" = "$a" ] && skip=1; done
  [ $skip = 1 ] && continue
  # std::sin( / ::sinf( / a bare sinf( or sin( (not a member, not another namespace's, not log()).
  if perl -ne '
      s{//.*$}{};
      if (/\bstd::(?:'"$names"')[fl]?\s*\(/ || /(?:^|[^\w:])::(?:'"$names"')[fl]?\s*\(/ ||
          /(?:^|[^\w:.>])(?:'"$names"')[fl]?\s*\((?!\))/) { print "$ARGV:$.: $_"; $bad = 1 }
      END { exit($bad ? 1 : 0) }' "$f"; then :; else found=1; fi
done
if [ $found = 1 ]; then
  echo "check-maths: use eng::math (engine/core/DetMath.h) for the calls above" >&2
  exit 1
fi
echo "check-maths: no library elementary functions outside the drawing backends"
