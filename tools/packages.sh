# Installs the Debian packages the game and its tests need, only those that
# are missing; sudo when not root. Sourced by tools/play and tools/test.

vipsor_install_packages() {
  local wanted=("$@") missing=() package
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# qt6-wayland lets the game run under a Wayland compositor as well as under X;
# libsdl2-dev gives the gamepads' headers and the library the game loads.
VIPSOR_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libxcb1-dev libgif-dev fonts-wine
  qt6-wayland libxcb-xkb-dev libsdl2-dev)
VIPSOR_TEST_PACKAGES=(xvfb xauth xdotool imagemagick tesseract-ocr tesseract-ocr-eng x11-utils openbox
  libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream icoutils weston wmctrl x11-xserver-utils)
