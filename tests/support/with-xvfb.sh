#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command against an X server of its own: Xvfb with one 1920x1080
# screen (VEXLO_XVFB_SCREEN, such as 3840x2160x24, names another) and a black
# root window. With VEXLO_X_SERVER=xorg-dummy it is Xorg with the dummy
# driver instead (xorg-dummy.conf beside this script), whose screen xrandr
# can shrink and grow, which Xvfb's cannot. The server ends with the command.
set -u
fifo=$(mktemp -u)
mkfifo "$fifo"
# Xorg keeps its log (and the one before it) here.
xlogs=$(mktemp -d)
if [ "${VEXLO_X_SERVER:-xvfb}" = xorg-dummy ]; then
  Xorg -displayfd 3 -config "$(cd "$(dirname "$0")" && pwd)/xorg-dummy.conf" -br -noreset -nolisten tcp \
    -logfile "$xlogs/Xorg.log" 3>"$fifo" >/dev/null 2>&1 &
else
  # VEXLO_XVFB_ARGUMENTS: more arguments, such as "-extension MIT-SHM".
  # shellcheck disable=SC2086
  Xvfb -displayfd 3 -screen 0 "${VEXLO_XVFB_SCREEN:-1920x1080x24}" -br -nolisten tcp ${VEXLO_XVFB_ARGUMENTS:-} \
    3>"$fifo" >/dev/null 2>&1 &
fi
server=$!
# A clock that beeps asks for the user's sound server; the tests start their
# own when they listen, and none is started on the clock's behalf.
pulseconf=$(mktemp)
echo "autospawn = no" >"$pulseconf"
export PULSE_CLIENTCONFIG="$pulseconf"
# A runtime folder of the command's own, private as a session's is: sockets
# and locks left by an earlier command are not seen by this one.
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$fifo" "$pulseconf" "$xlogs" "$runtime"' EXIT
if ! read -r -t 30 number <"$fifo"; then
  echo "the X server did not start" >&2
  cat "$xlogs"/Xorg.log >&2 2>/dev/null
  # Xorg needs a console and, on most systems, root; without them the test
  # that asked for it is skipped (77), where Xvfb not starting is a failure.
  [ "${VEXLO_X_SERVER:-xvfb}" = xorg-dummy ] && exit 77
  exit 1
fi
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
"$@"
