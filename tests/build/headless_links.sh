#!/usr/bin/env bash
# Reads the link line of each target from the Ninja build and fails when a headless one links the
# window's backend: SDL2, SDL2_mixer, Dear ImGui, GL, or our GL and mixer libraries. The window
# app must link them, which shows the check sees what it looks for.
# Usage: headless_links.sh NINJA BUILD_DIR WINDOW_TARGET HEADLESS_TARGET...
set -euo pipefail
ninja=$1 build=$2 window=$3
shift 3
backend='(^-l|/lib)(SDL2|SDL2_mixer|SDL2-2\.0|imgui|GL|GLX|EGL|OpenGL|engine_render|engine_audio_mixer)(\.|$)'

# The backend libraries on a target's link line (its last build command), space-separated.
backend_of() {
  local line
  line=$("$ninja" -C "$build" -t commands "$1" | tail -n 1)
  if [ -z "$line" ]; then
    echo "headless_links: no link line for $1" >&2
    return 2
  fi
  printf '%s\n' "$line" | tr ' ' '\n' | { grep -E "$backend" || true; } | sort -u | tr '\n' ' '
}

window_links=$(backend_of "$window")
if [ -z "$window_links" ]; then
  echo "headless_links: $window links no backend library; the check cannot see them" >&2
  exit 1
fi
failed=0
for target in "$@"; do
  found=$(backend_of "$target")
  if [ -n "$found" ]; then
    echo "headless_links: $target links $found" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "headless_links: $# targets link no SDL2, GL or ImGui library"
exit "$failed"
