#!/usr/bin/env bash
# Installs a built package as a player would, with apt, so its declared
# dependencies must suffice; plays it from its desktop entry; removes it and
# checks that none of its files stay behind.
#   installed_test.sh vipsor_<version>_amd64.deb [SCREENSHOT.png]
set -euo pipefail
deb=$(realpath "$1")
shot=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/packages.sh
source "$here/../../tools/packages.sh"
vipsor_install_packages "${VIPSOR_PLAYER_TEST_PACKAGES[@]}"

vipsor_apt install -y -qq "$deb"
files=$(mktemp)
trap 'rm -f "$files"' EXIT
dpkg-query -L vipsor >"$files"
entry=/usr/share/applications/io.vipsor.Vipsor.desktop
grep -qx "$entry" "$files" || { echo "the package has no $entry"; exit 1; }
sample_map=$(grep -x '.*/mapa\.txt' "$files") || { echo "the package has no sample map"; exit 1; }
python3 "$here/play_installed.py" "$entry" "$sample_map" ${shot:+--shot "$shot"}

dpkg -r vipsor >/dev/null
left=()
while read -r path; do
  # Folders that other packages share (/usr/share/man...) rightly stay.
  if [ -e "$path" ] && { [ ! -d "$path" ] || [ -z "$(dpkg-query -S "$path" 2>/dev/null)" ]; }; then
    left+=("$path")
  fi
done <"$files"
[ ${#left[@]} -eq 0 ] || { printf 'left after removal: %s\n' "${left[@]}"; exit 1; }
echo "removed cleanly: none of its $(wc -l <"$files") paths is left"
