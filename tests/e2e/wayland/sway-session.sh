#!/usr/bin/env bash
# sway-session.sh <command...>
# Runs a test inside a Wayland desktop of its own: a headless sway with Xwayland, in private mount and
# network namespaces so that Xwayland's display :0 and its sockets meet no other X server of the machine.
# The command gets DISPLAY (Xwayland), WAYLAND_DISPLAY (an absolute path) and SWAYSOCK. Where such a
# session cannot be made, it says why and exits 77, which the test run counts as skipped.
set -euo pipefail

skip() { echo "SKIP: no headless Wayland session here: $*" >&2; exit 77; }

if [ "${KESTREL_IN_SWAY_NAMESPACE:-}" != 1 ]; then
  for program in sway Xwayland swaymsg xhost unshare setpriv ip; do
    command -v "$program" >/dev/null || skip "$program is not installed (scripts/setup.sh installs it)"
  done
  # sway refuses to run as root, and a session for another user needs root to make.
  [ "$(id -u)" -eq 0 ] || skip "making a session for another user needs root"
  KESTREL_IN_SWAY_NAMESPACE=1 exec unshare --mount --net --fork "$0" "$@" \
    || skip "unshare --mount --net is not allowed"
fi

mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
ip link set lo up
session_user=65534
runtime=$(mktemp -d /tmp/kestrel-sway.XXXXXX)
cat > "$runtime/config" <<'CONFIG'
xwayland enable
output HEADLESS-1 resolution 1280x800
# mpv at the video's own size, as a player beside the recording window, not scaled up to fill a tile:
# without a GPU each frame is drawn in software.
for_window [class="mpv"] floating enable
CONFIG
chown -R "$session_user:$session_user" "$runtime"
chmod 700 "$runtime"

XDG_RUNTIME_DIR=$runtime HOME=$runtime WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  setpriv --reuid=$session_user --regid=$session_user --clear-groups sway -c "$runtime/config" \
  > "$runtime/sway.log" 2>&1 &
sway_pid=$!
trap 'kill $sway_pid 2>/dev/null; wait $sway_pid 2>/dev/null; rm -rf "$runtime"' EXIT

wait_for() { # tries a check for up to 20 s
  for _ in $(seq 200); do "$@" && return 0; kill -0 $sway_pid 2>/dev/null || return 1; sleep 0.1; done
  return 1
}
socket_ready() { compgen -G "$runtime/sway-ipc.*.sock" >/dev/null && [ -S "$runtime/wayland-1" ]; }
wait_for socket_ready || { cat "$runtime/sway.log" >&2; skip "sway did not start"; }
export SWAYSOCK WAYLAND_DISPLAY=$runtime/wayland-1
SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*.sock")
# Xwayland starts on the first X client; this one lets the test (root) in and tells the display.
swaymsg "exec xhost +si:localuser:root; exec echo \$DISPLAY > $runtime/display" >/dev/null
display_known() { [ -s "$runtime/display" ] && DISPLAY=$(cat "$runtime/display") xdpyinfo >/dev/null 2>&1; }
wait_for display_known || { cat "$runtime/sway.log" >&2; skip "Xwayland did not answer"; }
DISPLAY=$(cat "$runtime/display")
export DISPLAY
unset KESTREL_IN_SWAY_NAMESPACE
"$@"
