#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages needed to build and run the clock; with
# --tests, also those its tests need (the test libraries, X and Wayland
# servers, window managers and compositors, a sound server, the package
# checkers).
#   scripts/install-deps.sh [--tests]
set -euo pipefail

# Building the program and its plugins, and what it needs at run time.
packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev qt6-multimedia-dev qt6-translations-l10n qt6-wayland qt6-svg-dev
  libjpeg62-turbo-dev
  libxcb1-dev libxcb-shape0-dev libxcb-xfixes0-dev libxcb-shm0-dev
  fonts-liberation fontconfig libfontconfig-dev
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop
)

# Installed without their recommended packages.
lean=()

if [ "${1:-}" = --tests ]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xkb-data x11-xkb-utils xdotool faketime openbox
    xserver-xorg-core xserver-xorg-video-dummy
    weston sway xwayland picom x11-xserver-utils x11-apps
    desktop-file-utils appstream dpkg-dev file x11-utils
    lintian man-db clang-format
    at-spi2-core python3-pyatspi dbus
    pulseaudio pulseaudio-utils sox
  )
  # KDE's and GNOME's compositors, without what they recommend: that would
  # bring the whole desktops (hundreds of packages more).
  lean+=(kwin-wayland mutter)
fi

not_installed() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t missing < <(not_installed "${packages[@]}")
mapfile -t missing_lean < <(not_installed "${lean[@]}")

if [ "${#missing[@]}" -gt 0 ] || [ "${#missing_lean[@]}" -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  [ "${#missing[@]}" -eq 0 ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
  [ "${#missing_lean[@]}" -eq 0 ] ||
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing_lean[@]}"
fi
