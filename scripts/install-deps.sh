#!/usr/bin/env bash
# Installs the Debian 12 packages that Kicklex needs and that are missing.
#   scripts/install-deps.sh run    to build and play
#   scripts/install-deps.sh test   to build and run the whole test suite
set -euo pipefail

# libunwind-dev: without it pkg-config cannot read gstreamer-1.0's flags.
build=(g++ meson ninja-build pkg-config gettext libgtkmm-3.0-dev librsvg2-common
  libgstreamer1.0-dev libunwind-dev libsqlite3-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good)
# python3-pyatspi: tests drive the real program through the accessibility bus.
# imagemagick: the screenshot script saves the screen with its import.
# g++-mingw-w64-x86-64: the Windows layer is compiled and linked for Windows.
# poppler-utils: the printed match report is read back from its PDF.
# metacity: a window manager on the test display, for full screen.
# xserver-xorg-core, xserver-xorg-video-dummy, x11-xserver-utils: a display of
# two monitors (Xorg's dummy driver), whose second one xrandr switches off.
tests=(libgtest-dev xvfb xauth dbus xdotool x11-utils python3 python3-pyatspi at-spi2-core desktop-file-utils appstream
  libfiu-dev imagemagick g++-mingw-w64-x86-64 poppler-utils metacity
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils)

case ${1:-run} in
  run) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
