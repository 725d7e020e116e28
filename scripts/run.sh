#!/usr/bin/env bash
# Installs what is needed, builds, and starts Kestrelog.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
Kestrelog is built (build/bin/kestrelog), but there is no display to show it on.
Start it from a graphical session (X11, or a Wayland desktop with Xwayland: recording reads the
keyboard through X11), or give it a virtual screen:   Xvfb :1 -screen 0 1280x800x24 & DISPLAY=:1 build/bin/kestrelog
MSG
  exit 1
fi
exec "$root/build/bin/kestrelog" "$@"
