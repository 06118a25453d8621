#!/usr/bin/env bash
# Installs the game into a scratch prefix and checks what lands there: the
# program, the sample map, the desktop entry, the icons and the metainfo.
set -euo pipefail
build=$1
configured=$2  # the prefix the build was configured for, which the entry names
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/vipsor share/vipsor/mapa.txt share/applications/vipsor.desktop \
    share/metainfo/io.vipsor.Vipsor.metainfo.xml share/icons/hicolor/16x16/apps/vipsor.png \
    share/icons/hicolor/32x32/apps/vipsor.png share/icons/hicolor/48x48/apps/vipsor.png \
    share/icons/hicolor/128x128/apps/vipsor.png; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx "Path=$configured/share/vipsor" "$prefix/share/applications/vipsor.desktop" ||
  { echo "the desktop entry does not start in the map's folder"; exit 1; }
grep -qx "Exec=$configured/bin/vipsor" "$prefix/share/applications/vipsor.desktop" ||
  { echo "the desktop entry does not start the installed program"; exit 1; }
desktop-file-validate "$prefix/share/applications/vipsor.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/io.vipsor.Vipsor.metainfo.xml"
echo "installed and valid"
