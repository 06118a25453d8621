#!/usr/bin/env bash
# Installs the game into a scratch prefix and checks what lands there: the
# program, the sample map, the desktop entry, the icons, the metainfo, the
# manual page and the package documents.
set -euo pipefail
build=$1
configured=$2  # the prefix the build was configured for, which the entry names
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

entry=share/applications/io.vipsor.Vipsor.desktop
for file in games/vipsor share/games/vipsor/mapa.txt $entry \
    share/metainfo/io.vipsor.Vipsor.metainfo.xml share/icons/hicolor/16x16/apps/vipsor.png \
    share/icons/hicolor/32x32/apps/vipsor.png share/icons/hicolor/48x48/apps/vipsor.png \
    share/icons/hicolor/128x128/apps/vipsor.png share/man/man6/vipsor.6.gz \
    share/doc/vipsor/copyright share/doc/vipsor/changelog.gz; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx "Path=$configured/share/games/vipsor" "$prefix/$entry" ||
  { echo "the desktop entry does not start in the map's folder"; exit 1; }
grep -qx "Exec=$configured/games/vipsor" "$prefix/$entry" ||
  { echo "the desktop entry does not start the installed program"; exit 1; }
desktop-file-validate "$prefix/$entry"
appstreamcli validate --no-net "$prefix/share/metainfo/io.vipsor.Vipsor.metainfo.xml"
# The metainfo's launchable names the installed desktop entry.
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" \
  "$prefix/share/metainfo/io.vipsor.Vipsor.metainfo.xml" ||
  { echo "the metainfo launches another desktop entry"; exit 1; }
# Both kept compressed without a name or time stamp, as Debian wants.
for file in share/man/man6/vipsor.6.gz share/doc/vipsor/changelog.gz; do
  gzip -t "$prefix/$file"
  [ "$(od -An -tu4 -j4 -N4 "$prefix/$file" | tr -d ' ')" = 0 ] || { echo "$file has a time stamp"; exit 1; }
done
echo "installed and valid"
