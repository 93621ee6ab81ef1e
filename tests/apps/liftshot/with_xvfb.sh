#!/usr/bin/env bash
# Runs a command on a private X server: Xvfb picks a free display itself (-displayfd), so tests
# may run side by side; GL comes from Mesa's software rasteriser. Works as root without a display.
# -noreset: by default the server resets when its last client leaves, and a window opened during
# the reset finds no display.
set -u
command -v Xvfb >/dev/null || { echo "with_xvfb: Xvfb is not installed (scripts/install-deps.sh)" >&2; exit 1; }
fifo=$(mktemp -u /tmp/liftshot-xvfb.XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo" || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display" GALLIUM_DRIVER=llvmpipe
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
"$@"
