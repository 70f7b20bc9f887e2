#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command against an X server of its own: Xvfb with one 1920x1080
# screen (VEXLO_XVFB_SCREEN, such as 3840x2160x24, names another) and a black
# root window. The server ends with the command.
set -u
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${VEXLO_XVFB_SCREEN:-1920x1080x24}" -br -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
# A clock that beeps asks for the user's sound server; the tests start their
# own when they listen, and none is started on the clock's behalf.
pulseconf=$(mktemp)
echo "autospawn = no" >"$pulseconf"
export PULSE_CLIENTCONFIG="$pulseconf"
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fifo" "$pulseconf"' EXIT
read -r -t 30 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
"$@"
