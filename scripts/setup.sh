#!/usr/bin/env bash
# Installs what building, running and testing Kestrelog need, from Debian 12 packages only.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-l10n-tools qt6-translations-l10n
  libx11-dev libxi-dev libxtst-dev libevdev-dev
  libgl-dev
  fonts-liberation fonts-dejavu-core
  xvfb xdotool xclip xsel x11-xkb-utils x11-utils x11-xserver-utils openbox
  sway xwayland foot libwayland-dev libxkbcommon-dev iproute2
  imagemagick ffmpeg mpv
  pulseaudio
  strace
  locales
  time bc
  libxlsxwriter-dev python3-openpyxl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The number format tests need a Russian locale next to the default one.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU.utf8$'; then
  if [ -f /etc/locale.gen ]; then
    "${sudo[@]}" sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
  fi
fi
