#!/usr/bin/env bash
# The committed pictures and icons are exactly what the picture tool draws.
set -euo pipefail
tool=$1
assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$tool" "$out" >/dev/null 2>&1
status=0
while IFS= read -r file; do
  cmp -s "$out/$file" "$assets/$file" || { echo "differs from the tool's drawing: assets/$file"; status=1; }
done < <(cd "$out" && find . -type f | sed 's|^\./||' | sort)
exit $status
