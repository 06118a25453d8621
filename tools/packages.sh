# shellcheck shell=bash
# The package lists are read by the scripts that source this file.
# shellcheck disable=SC2034
# Installs the Debian packages the game and its tests need, only those that
# are missing; sudo when not root. Works on a bare minimal Debian 12 root.
# Sourced by tools/play, tools/test, tools/package, tools/package_windows and
# the others.

# apt-get with its arguments, as root, after an update; a mirror can fail for
# a moment, so it is tried a few times before giving up.
vipsor_apt() {
  local sudo=() try
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  for try in 1 2 3 4; do
    # Through env: sudo resets the environment, and apt would ask its questions.
    "${sudo[@]}" apt-get update -qq && "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" && return 0
    [ "$try" -lt 4 ] && { echo "apt-get failed; trying again in $((try * 10)) s" >&2; sleep $((try * 10)); }
  done
  return 1
}

vipsor_install_packages() {
  local wanted=("$@") missing=() package
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  vipsor_apt install -y -qq "${missing[@]}"
}

# qt6-wayland lets the game run under a Wayland compositor as well as under X;
# libsdl2-dev gives the gamepads' headers and the library the game loads.
# doctest-dev runs the tests of the scene and the rules, which need no Qt;
# qt6-base-private-dev gives the shell's test the window system's own queue.
VIPSOR_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev libxcb1-dev libgif-dev fonts-wine
  qt6-wayland libxcb-xkb-dev libsdl2-dev doctest-dev qt6-base-private-dev)
VIPSOR_TEST_PACKAGES=(xvfb xauth xdotool imagemagick tesseract-ocr tesseract-ocr-eng x11-utils openbox
  libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream icoutils weston wmctrl python3
  x11-xserver-utils fluxbox)
# tools/package (git dates the package by its commit), and what tests/package
# needs to play the installed game.
VIPSOR_PACKAGE_PACKAGES=(dpkg-dev file lintian git)
VIPSOR_PLAYER_TEST_PACKAGES=(python3 xvfb xauth openbox wmctrl xdotool x11-utils imagemagick)
# The Windows build, its packages and its tests under Wine (tools/test,
# tools/package_windows): Debian's mingw-w64 cross-compiler (binutils gives
# windres and objdump), 64-bit Wine, NSIS for the installer, zip, and what the
# Wine sessions need: an X server, a window manager, the fonts and the tools
# that look at windows and type into them; libX11, which their screenshots
# are read with.
# The machine's own compiler and giflib build pack_picture, which decodes the
# pictures for the exe; doctest runs the core's and the Windows tests.
VIPSOR_WINDOWS_PACKAGES=(cmake ninja-build git g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 wine
  nsis zip fonts-wine xvfb xauth openbox xdotool wmctrl x11-utils imagemagick libx11-6 python3 build-essential
  libgif-dev doctest-dev)
# tools/lint_shell and tools/lint_cpp.
VIPSOR_LINT_PACKAGES=(shellcheck clang-tidy)
# The shell benchmark only (tools/bench); no test needs them.
VIPSOR_BENCH_PACKAGES=(python3 xvfb xauth xdotool valgrind fluxbox wmctrl x11-utils)
