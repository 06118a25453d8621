#!/usr/bin/env bash
# Installs the game into a scratch prefix and checks what lands there: the
# program, the sample map, the desktop entry, the icons and the metainfo.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# The entry names installed paths, so the build is configured for the scratch prefix.
cmake -S "$(dirname "$0")/.." -B "$build/install-check" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DVIPSOR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build/install-check" --target vipsor >/dev/null
cmake --install "$build/install-check" >/dev/null

for file in bin/vipsor share/vipsor/mapa.txt share/applications/vipsor.desktop \
    share/metainfo/io.vipsor.Vipsor.metainfo.xml share/icons/hicolor/16x16/apps/vipsor.png \
    share/icons/hicolor/32x32/apps/vipsor.png share/icons/hicolor/48x48/apps/vipsor.png \
    share/icons/hicolor/128x128/apps/vipsor.png; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -qx "Path=$prefix/share/vipsor" "$prefix/share/applications/vipsor.desktop" ||
  { echo "the desktop entry does not start in the map's folder"; exit 1; }
grep -qx "Exec=$prefix/bin/vipsor" "$prefix/share/applications/vipsor.desktop" ||
  { echo "the desktop entry does not start the installed program"; exit 1; }
desktop-file-validate "$prefix/share/applications/vipsor.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/io.vipsor.Vipsor.metainfo.xml"
echo "installed and valid"
