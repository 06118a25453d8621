# Installs the Debian packages the game and its tests need, only those that
# are missing; sudo when not root. Works on a bare minimal Debian 12 root.
# Sourced by tools/play, tools/test and tools/package.

vipsor_install_packages() {
  local wanted=("$@") missing=() package
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  # A mirror can fail for a moment; try a few times before giving up.
  local try
  for try in 1 2 3 4; do
    "${sudo[@]}" apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" && return 0
    [ "$try" -lt 4 ] && { echo "apt-get failed; trying again in $((try * 10)) s" >&2; sleep $((try * 10)); }
  done
  return 1
}

VIPSOR_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libxcb1-dev libgif-dev fonts-wine)
VIPSOR_TEST_PACKAGES=(xvfb xauth xdotool imagemagick tesseract-ocr tesseract-ocr-eng x11-utils openbox
  libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream icoutils wmctrl python3)
VIPSOR_PACKAGE_PACKAGES=(dpkg-dev file lintian)
