#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite (core, ui and e2e), then the package test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
cd "$root/build"

# The whole suite runs twice: in the C locale and in the users' own Russian one, where the C library
# writes numbers with a decimal comma. The programs the e2e tests start inherit the locale.
failed=()
for locale in C ru_RU.UTF-8; do
  echo "== tests with LC_ALL=$locale"
  LC_ALL=$locale ctest --output-on-failure -j "$(nproc)" -LE e2e "$@" || failed+=("$locale")
  LC_ALL=$locale ctest --output-on-failure -j "$(nproc)" -L e2e "$@" || failed+=("$locale e2e")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "tests failed with LC_ALL=${failed[*]}" >&2
  exit 1
fi
# The .deb built from this build, installed, tried and removed (skipped without root or sudo).
bash "$root/scripts/test-package.sh"
# The core and ui tests once more under the sanitizers.
bash "$root/scripts/test-asan.sh"
