#!/usr/bin/env bash
# Builds the .deb from build/, installs it the way a lab would (apt-get install ./kestrelog_….deb),
# checks the installed programs and their data, and removes the package again. Installing into /usr
# needs root: CI's machine is disposable; elsewhere the test skips unless sudo works without a password.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  echo "package test SKIPPED: installing a package needs root or sudo without a password"
  exit 0
fi
if dpkg-query -W -f='${Status}' kestrelog 2>/dev/null | grep -q 'install ok installed'; then
  echo "package test SKIPPED: kestrelog is already installed here and is left as it is"
  exit 0
fi

work=$(mktemp -d)
display_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
  if dpkg-query -W -f='${Status}' kestrelog 2>/dev/null | grep -q 'install ok installed'; then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kestrelog >/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package test FAILED: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(find "$work/out" -maxdepth 1 -name 'kestrelog_*.deb' | head -n 1)
[ -n "$deb" ] || fail "cpack made no kestrelog_*.deb"
echo "== $(basename "$deb")"

# The libraries come from dpkg-shlibdeps, so the package asks for Qt by Debian's own package names.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6network6 libx11-6 libxi6 qt6-translations-l10n; do
  grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
share=/usr/share/kestrelog
for file in /usr/bin/kestrelog /usr/bin/tabulor /usr/share/applications/kestrelog.desktop \
  /usr/share/applications/tabulor.desktop /usr/share/icons/hicolor/48x48/apps/kestrelog.png \
  /usr/share/icons/hicolor/256x256/apps/tabulor.png "$share/Kestrelog.INI" \
  "$share/Открытое поле.key" "$share/Батарея тестов.tmr"; do
  [ -f "$file" ] || fail "$file is not installed"
done

# The complete language file: code page 1251 (so not UTF-8) with CR LF, every key both programs ask for.
lng="$share/Kestrelog_ru.lng"
[ -f "$lng" ] || fail "$lng is not installed"
cp "$lng" "$work/shipped.lng"
[ "$(head -c 15 "$lng")" = $'[Translation]\r' ] || fail "$lng does not start with its section"
[ "$(grep -c $'\r$' "$lng")" = "$(wc -l <"$lng")" ] || fail "$lng has a line without CR LF"
! iconv -f UTF-8 -t UTF-8 "$lng" >/dev/null 2>&1 || fail "$lng is not in code page 1251"
iconv -f CP1251 -t UTF-8 "$lng" | grep -qx $'c_1330=Обработка записей - Kestrelog\r' ||
  fail "$lng lacks Tabulor's caption"
[ "$(grep -c '' "$lng")" -gt 300 ] || fail "$lng holds only $(grep -c '' "$lng") lines"

version=$(kestrelog --version)
[ "$version" = "Kestrelog 1.30" ] || fail "kestrelog --version said: $version"

# Tabulor on the shipped sample record with the sample list's events: the counts of each rat.
table=$(LC_ALL=C tabulor --table --key-file "$share/Открытое поле.key" "$share/records/Открытое поле - пример.txt")
echo "$table" | sed 's/^/   /'
rat1=$(echo "$table" | tr -d '\r' | grep -c $'^Крыса 1\t2\t1\t1\t1\t0\t0\t0$' || true)
rat2=$(echo "$table" | tr -d '\r' | grep -c $'^Крыса 2\t1\t1\t0\t0\t0\t0\t0$' || true)
[ "$rat1" = 1 ] && [ "$rat2" = 1 ] || fail "tabulor --table on the sample gave another table"

# The installed launcher finds its data in /usr/share/kestrelog: a first start fills a new user's
# folders with the sample command lists and timer profiles.
if command -v Xvfb >/dev/null; then
  number=87
  while [ -e /tmp/.X11-unix/X$number ] || [ -e /tmp/.X$number-lock ]; do number=$((number + 1)); done
  Xvfb :$number -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  display_pid=$!
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$number ] && break; sleep 0.1; done
  mkdir -p "$work/home"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" DISPLAY=:$number QT_QPA_PLATFORM=xcb \
    kestrelog >/dev/null 2>&1 &
  program_pid=$!
  keys="$work/home/Documents/Kestrelog/Keys/Открытое поле.key"
  for _ in $(seq 80); do [ -f "$keys" ] && break; sleep 0.1; done
  [ -f "$keys" ] || fail "the installed kestrelog did not copy its sample lists from $share"
  cmp -s "$keys" "$share/Открытое поле.key" || fail "the copied sample list differs"
  # A user's texts go to a language file in the settings folder; the package's file stays as shipped
  # (checked where the program runs as a user who cannot write it anyway, and as root, who could).
  user_lng="$work/home/.config/Kestrelog/Kestrelog_ru.lng"
  for _ in $(seq 50); do [ -f "$user_lng" ] && break; sleep 0.1; done
  [ -f "$user_lng" ] || fail "the installed kestrelog wrote no language file into the user's settings folder"
  cmp -s "$lng" "$work/shipped.lng" || fail "the installed kestrelog changed $lng"
fi

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kestrelog >/dev/null
[ ! -e /usr/bin/kestrelog ] || fail "removing the package left /usr/bin/kestrelog"
echo "package test passed"
