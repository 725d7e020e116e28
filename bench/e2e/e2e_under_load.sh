#!/usr/bin/env bash
# How often each end-to-end test passes on a busy machine: the e2e tests run ROUNDS times, one at a time,
# with `stress-ng --cpu CPUS` keeping the processors busy beside them (as a lab PC busy with other work
# is), each round in the C locale and then in ru_RU.UTF-8. Prints the passes of each test and where its
# failures are kept. Run by hand:
#   bench/e2e/e2e_under_load.sh BUILD_DIR [ROUNDS] [CPUS]
set -euo pipefail
build=${1:?usage: e2e_under_load.sh BUILD_DIR [ROUNDS] [CPUS]}
rounds=${2:-5}
cpus=${3:-2}
command -v stress-ng >/dev/null || { echo "needs stress-ng (apt-get install stress-ng)" >&2; exit 2; }
logs=$(mktemp -d /tmp/e2e-under-load.XXXXXX)

stress-ng --cpu "$cpus" --quiet &
stress=$!
trap 'kill $stress 2>/dev/null; wait $stress 2>/dev/null || true' EXIT

declare -A passed runs
for round in $(seq "$rounds"); do
  for locale in C ru_RU.UTF-8; do
    log=$logs/round$round-$locale.log
    LC_ALL=$locale ctest --test-dir "$build" -L e2e --output-on-failure >"$log" 2>&1 || true
    while read -r name result; do
      runs[$name]=$(( ${runs[$name]:-0} + 1 ))
      [ "$result" = Passed ] && passed[$name]=$(( ${passed[$name]:-0} + 1 ))
    done < <(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+ *\**([A-Za-z]+).*/\1 \2/p' "$log")
  done
done

echo "e2e tests with stress-ng --cpu $cpus beside them ($(nproc) processors), $rounds rounds × 2 locales:"
for name in $(printf '%s\n' "${!runs[@]}" | sort); do
  printf '  %-24s %d of %d passed\n' "$name" "${passed[$name]:-0}" "${runs[$name]}"
done
echo "logs: $logs"
