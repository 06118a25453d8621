#!/usr/bin/env bash
# Makes a fresh minimal Debian 12 root in the empty folder ROOT, from the
# mirror this machine's apt names, with the same bookworm suites as the host.
#   make_root.sh ROOT
set -euo pipefail
root=$1
here=$(dirname "$0")
sources=$("$here/apt_sources.sh")
mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$sources")
[ -n "$mirror" ] || { echo "this machine's apt sources name no bookworm mirror" >&2; exit 1; }
# The host's downloaded packages, reused when their checksums match.
cache=()
[ -d /var/cache/apt/archives ] && cache=(--cache-dir=/var/cache/apt/archives)
debootstrap --variant=minbase "${cache[@]}" bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
  tail -n 30 "$root.debootstrap.log" >&2
  exit 1
}
rm -f "$root.debootstrap.log"
awk '{ print "deb", $1, $2, "main" }' <<<"$sources" >"$root/etc/apt/sources.list"
