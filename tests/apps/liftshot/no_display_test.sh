#!/usr/bin/env bash
# Without a display the window app explains itself in one line and exits with code 2.
set -u
app=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$app" --data-dir "$data" --quit-after 1 2>&1 >/dev/null)
code=$?
lines=$(printf '%s\n' "$err" | wc -l)
[ "$code" -eq 2 ] || { echo "exit code $code, expected 2; output: $err"; exit 1; }
[ "$lines" -eq 1 ] || { echo "expected one line, got $lines: $err"; exit 1; }
case "$err" in *display*) ;; *) echo "the line does not say what is missing: $err"; exit 1 ;; esac
echo "ok: $err"
