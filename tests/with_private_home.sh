#!/usr/bin/env bash
# with_private_home.sh <home folder> <qt platform or ""> <command...>
# Runs a test in a fresh, private HOME with its own XDG folders.
set -euo pipefail
home=$1; platform=$2; shift 2
rm -rf "$home"
mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/runtime" "$home/Documents"
chmod 700 "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
       XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/runtime
if [ -n "$platform" ]; then export QT_QPA_PLATFORM=$platform; fi
exec "$@"
