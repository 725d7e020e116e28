#!/usr/bin/env bash
# Times `tabulor --table` (with --events and without, and on the exact time sets: --param 8 and --while),
# `--source`, `--occurrences` and `--transitions` against the floor scan (the fastest plain reader: lines and TABs found with memchr, the time column
# read with from_chars; one core) in the same run:
# warm cache, interleaved runs, medians. Then the peak memory of tabulor, and with "memory" as fourth
# argument also on one file of about 650 MB and on a file with a 200 MB line. Needs `time` and `bc`
# (scripts/setup.sh installs them).
#   bench/tabulor/run_benchmark.sh BUILD_DIR [DATA_DIR] [RUNS] [memory]
# BUILD_DIR must be configured with -DKESTREL_BUILD_BENCHMARKS=ON. The data (about 300 MB, 1.2 GB with
# "memory") goes to DATA_DIR, /tmp/tabulor-bench by default, never into the source tree.
set -euo pipefail
build=${1:?usage: run_benchmark.sh BUILD_DIR [DATA_DIR] [RUNS] [memory]}
data=${2:-/tmp/tabulor-bench}
runs=${3:-5}
memory=${4:-}
cmake --build "$build" --target tabulor_bench_cli tabulor_bench_generate tabulor_bench_floor >/dev/null
tabulor=$build/bin/tabulor_bench_cli # the command-line mode of tabulor, without the windows
floor=$build/bin/tabulor_bench_floor

[ -d "$data/full" ] || "$build/bin/tabulor_bench_generate" "$data/full" 2000
[ -d "$data/interactive" ] || "$build/bin/tabulor_bench_generate" "$data/interactive" 100
intervals=()
for m in 0 1 2 3 4 5 6 7 8 9; do intervals+=(--interval "$m:00-$((m + 1)):00"); done
events=(--events run,sniff,groom,rear,sit,freeze,hide,jump,turn,dig)

now() { date +%s.%N; }
median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
time_of() { local s; s=$(now); "$@" >/dev/null; echo "$(now) - $s" | bc -l; }
ratio() { echo "$1 / $2" | bc -l | cut -c1-5; }
peak_mb() { { /usr/bin/time -v "$@" >/dev/null; } 2>&1 | awk -F: '/Maximum resident/ {printf "%d", $2 / 1024}'; }

full=("$data"/full/*.txt)
small=("$data"/interactive/*.txt)
# A command, not a function, so that `time` can run it for its peak memory.
table_command=("$tabulor" --table --param 2 "${intervals[@]}" "${events[@]}")
table() { "${table_command[@]}" "$@"; }
# Without --events the events are found in the same reading as the values.
table_all() { "$tabulor" --table --param 2 "${intervals[@]}" "$@"; }
cat "${full[@]}" >/dev/null # warm the cache
echo "files: ${#full[@]}, rows: $(cat "${full[@]}" | wc -l), bytes: $(cat "${full[@]}" | wc -c)"

# The exact time sets: share of time, and a total only while a toggle is on.
exact_command=("$tabulor" --table --param 8 "${intervals[@]}")
while_command=("$tabulor" --table --param 2 --while sit "${intervals[@]}")
for t in floor table table_all exact while source occurrences transitions small_floor small_table; do
    : >"$data/$t.times"
done
for ((i = 0; i < runs; i++)); do
    time_of "$floor" "${full[@]}" >>"$data/floor.times"
    time_of table "${full[@]}" >>"$data/table.times"
    time_of table_all "${full[@]}" >>"$data/table_all.times"
    time_of "${exact_command[@]}" "${full[@]}" >>"$data/exact.times"
    time_of "${while_command[@]}" "${full[@]}" >>"$data/while.times"
    time_of "$tabulor" --source "${full[@]}" >>"$data/source.times"
    time_of "$tabulor" --occurrences "${full[@]}" >>"$data/occurrences.times"
    time_of "$tabulor" --transitions "${full[@]}" >>"$data/transitions.times"
    time_of "$floor" "${small[@]}" >>"$data/small_floor.times"
    time_of table "${small[@]}" >>"$data/small_table.times"
done
floor_s=$(median <"$data/floor.times")
table_s=$(median <"$data/table.times")
table_all_s=$(median <"$data/table_all.times")
exact_s=$(median <"$data/exact.times")
while_s=$(median <"$data/while.times")
source_s=$(median <"$data/source.times")
occurrences_s=$(median <"$data/occurrences.times")
transitions_s=$(median <"$data/transitions.times")
echo "floor scan (one core):       ${floor_s} s"
echo "tabulor --table:             ${table_s} s  ($(ratio "$table_s" "$floor_s") x floor)"
echo "tabulor --table, no --events: ${table_all_s} s  ($(ratio "$table_all_s" "$floor_s") x floor)"
echo "tabulor --table --param 8:   ${exact_s} s  ($(ratio "$exact_s" "$floor_s") x floor)"
echo "tabulor --table --while sit: ${while_s} s  ($(ratio "$while_s" "$floor_s") x floor)"
echo "tabulor --source:            ${source_s} s  ($(ratio "$source_s" "$floor_s") x floor)"
echo "tabulor --occurrences:       ${occurrences_s} s  ($(ratio "$occurrences_s" "$floor_s") x floor)"
echo "tabulor --transitions:       ${transitions_s} s  ($(ratio "$transitions_s" "$floor_s") x floor)"
# The occurrence list is mostly output: the floor of merely copying its bytes into a file.
"$tabulor" --occurrences "${full[@]}" >"$data/occurrences.tsv"
copy_time() { local s; s=$(now); cat "$1" >"$2"; echo "$(now) - $s" | bc -l; }
echo "copying its $(($(stat -c %s "$data/occurrences.tsv") / 1048576)) MB (cat to a file): $(copy_time "$data/occurrences.tsv" "$data/occurrences.copy") s"
rm -f "$data/occurrences.tsv" "$data/occurrences.copy"
echo "100 files, floor scan:       $(median <"$data/small_floor.times") s"
echo "100 files, tabulor --table:  $(median <"$data/small_table.times") s"
echo "peak memory, --table:        $(peak_mb "${table_command[@]}" "${full[@]}") MB"
echo "peak memory, --source:       $(peak_mb "$tabulor" --source "${full[@]}") MB"
echo "peak memory, --occurrences:  $(peak_mb "$tabulor" --occurrences "${full[@]}") MB"
echo "peak memory, --transitions:  $(peak_mb "$tabulor" --transitions "${full[@]}") MB"
echo "peak memory, --param 8:      $(peak_mb "${exact_command[@]}" "${full[@]}") MB"
echo "peak memory, --table, all events found first: $(peak_mb "$tabulor" --table --param 2 "${intervals[@]}" "${full[@]}") MB"
echo "peak memory, 100 files:      $(peak_mb "${table_command[@]}" "${small[@]}") MB"
# The same table as files: a workbook (compressed XML) and comma-separated text.
echo "tabulor --table --out .xlsx: $(time_of table --out "$data/table.xlsx" "${full[@]}") s"
echo "tabulor --table --out .csv:  $(time_of table --out "$data/table.csv" "${full[@]}") s"
echo "peak memory, --out .xlsx:    $(peak_mb "${table_command[@]}" --out "$data/table.xlsx" "${full[@]}") MB"

[ "$memory" = memory ] || exit 0
[ -d "$data/large" ] || "$build/bin/tabulor_bench_generate" "$data/large" 1 30000 1000
if [ ! -f "$data/long-line/long.txt" ]; then
    mkdir -p "$data/long-line"
    { printf '<table>\r\nkey\tevent\ttime\tdur\ttmofday\r\nReset\t\t0\t\tlong\r\nA\trun\t1\t'
      head -c 209715200 /dev/zero | tr '\0' '7'
      printf '\t0:01\r\nExit\t\t60\t\t\r\n'; } >"$data/long-line/long.txt"
fi
echo "one file of $(($(stat -c %s "$data"/large/*.txt) / 1048576)) MB: --table $(peak_mb "${table_command[@]}" "$data"/large/*.txt) MB," \
    "--source $(peak_mb "$tabulor" --source "$data"/large/*.txt) MB"
echo "a 200 MB line: --table $(peak_mb "${table_command[@]}" "$data/long-line/long.txt") MB," \
    "--source $(peak_mb "$tabulor" --source "$data/long-line/long.txt") MB"
