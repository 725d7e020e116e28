#!/usr/bin/env bash
# The core and ui tests again, built with the address and undefined-behaviour sanitizers (the asan
# preset). Only those test programs and what they link are built, so CI stays short.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset asan >/dev/null
tests=$(ctest --preset asan -N | sed -n 's/^ *Test *#[0-9]*: //p')
# shellcheck disable=SC2086 # one target per word
cmake --build --preset asan -j "$(nproc)" --target $tests
ctest --preset asan -j "$(nproc)"
