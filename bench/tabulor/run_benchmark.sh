#!/usr/bin/env bash
# Times `tabulor --table` against `wc -l` on generated record files (warm cache, interleaved runs,
# medians) and measures the peak memory of tabulor.
#   bench/tabulor/run_benchmark.sh BUILD_DIR [DATA_DIR] [RUNS]
# BUILD_DIR must be configured with -DKESTREL_BUILD_BENCHMARKS=ON. The data (about 300 MB) goes to
# DATA_DIR, /tmp/tabulor-bench by default, never into the source tree.
set -euo pipefail
build=${1:?usage: run_benchmark.sh BUILD_DIR [DATA_DIR] [RUNS]}
data=${2:-/tmp/tabulor-bench}
runs=${3:-5}
cmake --build "$build" --target tabulor_bench_cli tabulor_bench_generate >/dev/null
tabulor=$build/bin/tabulor_bench_cli # the command-line mode of tabulor, without the windows

[ -d "$data/full" ] || "$build/bin/tabulor_bench_generate" "$data/full" 2000
[ -d "$data/interactive" ] || "$build/bin/tabulor_bench_generate" "$data/interactive" 100
intervals=()
for m in 0 1 2 3 4 5 6 7 8 9; do intervals+=(--interval "$m:00-$((m + 1)):00"); done

now() { date +%s.%N; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
time_of() { local s; s=$(now); "$@" >/dev/null; echo "$(now) - $s" | bc -l; }

full=("$data"/full/*.txt)
small=("$data"/interactive/*.txt)
table() { "$tabulor" --table --param 2 "${intervals[@]}" --events run,sniff,groom,rear,sit,freeze,hide,jump,turn,dig "$@"; }
cat "${full[@]}" >/dev/null # warm the cache
echo "files: ${#full[@]}, rows: $(cat "${full[@]}" | wc -l), bytes: $(cat "${full[@]}" | wc -c)"

: >"$data/wc.times"; : >"$data/tabulor.times"; : >"$data/small.times"
for ((i = 0; i < runs; i++)); do
    time_of wc -l "${full[@]}" >>"$data/wc.times"
    time_of table "${full[@]}" >>"$data/tabulor.times"
    time_of table "${small[@]}" >>"$data/small.times"
done
wc_median=$(median <"$data/wc.times")
tabulor_median=$(median <"$data/tabulor.times")
echo "wc -l median:            ${wc_median} s"
echo "tabulor --table median:  ${tabulor_median} s  ($(echo "$tabulor_median / $wc_median" | bc -l | cut -c1-5) x wc -l)"
echo "interactive (100 files): $(median <"$data/small.times") s"
for set in full interactive; do
    files=("$data/$set"/*.txt)
    peak=$( { /usr/bin/time -v "$tabulor" --table --param 2 "${intervals[@]}" "${files[@]}" >/dev/null; } 2>&1 |
        awk -F: '/Maximum resident/ {print $2}')
    echo "peak memory, $set: $((peak / 1024)) MB"
done
