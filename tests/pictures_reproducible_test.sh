#!/usr/bin/env bash
# The committed pictures and icons are exactly what the picture tool draws:
# the same files, none missing on either side, each the same byte for byte.
set -euo pipefail
tool=$1
assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$tool" "$out" >"$out/log" 2>&1 || { cat "$out/log"; echo "the picture tool failed"; exit 1; }

# The files under pictures/ and icons/; a folder that is not there has none.
list() {
  (cd "$1" && { find pictures icons -type f 2>/dev/null || true; } | sort)
}
drawn=$(list "$out")
committed=$(list "$assets")
if [ -z "$committed" ]; then
  echo "no pictures or icons under $assets"
  exit 1
fi
status=0
if [ "$drawn" != "$committed" ]; then
  echo "the tool's files and the committed ones differ (< tool, > assets):"
  diff <(echo "$drawn") <(echo "$committed") | grep '^[<>] .' || true
  status=1
fi
while IFS= read -r file; do
  [ -f "$out/$file" ] || continue
  cmp -s "$out/$file" "$assets/$file" || { echo "differs from the tool's drawing: assets/$file"; status=1; }
done <<<"$committed"
exit $status
