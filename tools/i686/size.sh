#!/usr/bin/env bash
# The release exe's size, its share per component (from the linker map) and the budget check.
# Usage: size.sh EXE MAP BUDGET_BYTES SOURCE_DIR   (exit status 1 over the budget)
set -euo pipefail
exe=$1 map=$2 budget=$3 src=$4
[ -f "$exe" ] && [ -f "$map" ] || { echo "no $exe or $map: build the win32 preset first" >&2; exit 2; }
# The page engine: the objects of src/html. stb_image (in src/base/stb_decode.cpp) is counted on its own.
engine=$(cd "$src/html" && find . -name '*.cpp' ! -name 'stb_image*' -printf '%f.obj ')
bytes=$(stat -c %s "$exe")
awk -v exe="$exe" -v n="$bytes" -v b="$budget" \
  'BEGIN { printf "%s: %d bytes (%.1f KB), budget %d bytes (%.0f KB)\n", exe, n, n / 1024, b, b / 1024 }'
awk -v engine="$engine" -f "$(dirname "$0")/size-breakdown.awk" "$map"
if [ "$bytes" -gt "$budget" ]; then
  echo "FAIL: the release exe is $((bytes - budget)) bytes over its budget of $budget bytes" >&2
  exit 1
fi
echo "within the budget ($((budget - bytes)) bytes to spare)"
