#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages needed to build, run and test the clock.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev qt6-multimedia-dev qt6-translations-l10n
  libjpeg62-turbo-dev
  fonts-liberation fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xkb-data x11-xkb-utils xdotool faketime openbox
  xserver-xorg-core xserver-xorg-video-dummy
  libxcb1-dev libxcb-shape0-dev weston sway xwayland qt6-wayland picom x11-xserver-utils
  x11-apps
  libxcb-xfixes0-dev libxcb-shm0-dev
  desktop-file-utils appstream dpkg-dev file qt6-svg-dev
  lintian man-db
  at-spi2-core python3-pyatspi dbus
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop
  pulseaudio pulseaudio-utils sox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
