#!/usr/bin/env bash
# Runs two builds of tabulor's command-line mode with every option over the test fixtures and the
# benchmark's record files and reports any output that differs byte for byte.
#   bench/tabulor/compare_outputs.sh OLD_TABULOR NEW_TABULOR [DATA_DIR]
# DATA_DIR is that of run_benchmark.sh (its "interactive" and "full" sets are used when present).
set -euo pipefail
old=${1:?usage: compare_outputs.sh OLD_TABULOR NEW_TABULOR [DATA_DIR]}
new=${2:?usage: compare_outputs.sh OLD_TABULOR NEW_TABULOR [DATA_DIR]}
data=${3:-/tmp/tabulor-bench}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '[Key01]\r\ncode=65\r\nname=run\r\ncomment=\xe1\xe5\xe3\r\n[Key02]\r\ncode=83\r\nname=sit\r\ncomment=\r\n[Key04]\r\ncode=70\r\nname=freeze\r\ncomment=\xe7\xe0\xec\xe5\xf0\r\n[Key05]\r\ncode=71\r\nname=groom\r\ncomment=\r\n' >"$work/list.key"

sets=("$root/tests/tabulor/data/two_rats.txt")
for set in interactive full; do
    [ -d "$data/$set" ] && sets+=("$data/$set")
done
ten=()
for m in 0 1 2 3 4 5 6 7 8 9; do ten+=(--interval "$m:00-$((m + 1)):00"); done
option_sets=(
    "--table"
    "--table --whole --by-events"
    "--table --param 2 ${ten[*]}"
    "--table --param 3 --by-events ${ten[*]}"
    "--table --param 4 --interval 5:00-10:00 --interval 0-2:30 --interval 2:30-5:00"
    "--table --param 5 --interval 0-1:00 --interval 1:00-2:00"
    "--table --param 6 --whole"
    "--table --param 7 --by-events"
    "--table --param 2 ${ten[*]} --events dig,run,sit,freeze,sniff,groom,rear,hide,jump,turn"
    "--table --param 2 --by-events --interval 0-1:00 --interval 1:00-2:00 --events sit,run"
    "--table --param 2 --interval 0-1:00 --interval 1:00-2:00 --key-file $work/list.key"
    "--table --param 3 --by-events --key-file $work/list.key --events бег,замер"
    "--table --param 8 ${ten[*]}"
    "--table --param 9 --by-events"
    "--table --param 2 --while sit ${ten[*]}"
    "--table --param 8 --events sit,run,jump --while-not freeze"
    "--table --param 8 --bins 120"
    "--table --param 8 --while jump"
    "--table --param 8 --key-file $work/list.key"
    "--source"
    "--occurrences"
    "--occurrences --events run,Sit,бег"
    "--transitions"
    "--transitions --per-recording --no-repeats"
    "--transitions --events sit,run --lag 2"
)
differ=0
compared=0
for set in "${sets[@]}"; do
    if [ -d "$set" ]; then files=("$set"/*.txt); else files=("$set"); fi
    for options in "${option_sets[@]}"; do
        # shellcheck disable=SC2086
        for locale in C ru_RU.UTF-8; do
            LC_ALL=$locale "$old" $options "${files[@]}" >"$work/old" 2>"$work/old.err" || true
            LC_ALL=$locale "$new" $options "${files[@]}" >"$work/new" 2>"$work/new.err" || true
            compared=$((compared + 1))
            if ! cmp -s "$work/old" "$work/new"; then
                differ=$((differ + 1))
                echo "DIFFERS: $(basename "$set") LC_ALL=$locale $options"
            fi
        done
    done
done
echo "$compared outputs compared, $differ differ"
[ "$differ" -eq 0 ]
