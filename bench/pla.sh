#!/bin/sh
# Runs `vrx-cli espresso` over every benchmark PLA, checks each result against its source
# (equal outside the don't-care set, `vrx-cli espresso SRC --verify RESULT`), and prints per
# file: cubes, literals, seconds and the reference cube count of the classic espresso.
#
# Usage: bench/pla.sh [VRX_CLI [PLA_DIR]]   (PLA files matching $PLA_FILTER, default all)
set -u
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/src/cli/vrx-cli}
dir=${2:-$here/../../shared/bench/pla}
filter=${PLA_FILTER:-*}
limit=${PLA_TIMEOUT:-120}
ref=$dir/espresso-reference.csv
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-14s %7s %9s %9s %7s  %s\n' file cubes literals seconds ref check
total_cubes=0 total_literals=0 total_ref=0 failures=0 above=0 files=0
slowest_name=- slowest_time=0
total_time=0
for pla in "$dir"/$filter.pla; do
    name=$(basename "$pla" .pla)
    out=$work/$name.pla
    start=$(date +%s.%N)
    timeout "$limit" "$cli" espresso "$pla" -o "$out" 2>"$work/$name.err"
    status=$?
    end=$(date +%s.%N)
    seconds=$(echo "$end - $start" | bc)
    reference=$(awk -F, -v n="$name" '$1 == n { print $5 }' "$ref")
    reference=${reference:-0}
    if [ $status -ne 0 ]; then
        check="FAILED (exit $status)"
        cubes=0 literals=0
    else
        cubes=$(grep -c '^[01-]' "$out")
        inputs=$(awk '$1 == ".i" { print $2; exit }' "$out")
        literals=$(awk -v n="$inputs" '/^[01-]/ { s = substr($0, 1, n); gsub(/-/, "", s); t += length(s) } END { print t + 0 }' "$out")
        if "$cli" espresso "$pla" --verify "$out" 2>>"$work/$name.err"; then
            check=ok
        else
            check="WRONG: $(tail -1 "$work/$name.err")"
        fi
        if [ -s "$work/$name.err" ] && [ "$check" = ok ]; then
            check="ok (checker: $(head -1 "$work/$name.err"))"
        fi
    fi
    case $check in ok*) ;; *) failures=$((failures + 1)) ;; esac
    if [ "$reference" -gt 0 ] && [ $((cubes * 10)) -gt $((reference * 11)) ]; then above=$((above + 1)); fi
    printf '%-14s %7d %9d %9.3f %7d  %s\n' "$name" "$cubes" "$literals" "$seconds" "$reference" "$check"
    total_cubes=$((total_cubes + cubes))
    total_literals=$((total_literals + literals))
    total_ref=$((total_ref + reference))
    total_time=$(echo "$total_time + $seconds" | bc)
    files=$((files + 1))
    if [ "$(echo "$seconds > $slowest_time" | bc)" -eq 1 ]; then slowest_time=$seconds slowest_name=$name; fi
done
echo
printf 'files %d, failures %d\n' "$files" "$failures"
printf 'total cubes %d (reference %d, %+.2f%%), total literals %d\n' "$total_cubes" "$total_ref" \
    "$(echo "($total_cubes - $total_ref) * 100 / $total_ref" | bc -l)" "$total_literals"
printf 'files more than 10%% above the reference: %d\n' "$above"
printf 'total time %.2f s, slowest %s (%.2f s)\n' "$total_time" "$slowest_name" "$slowest_time"
[ "$failures" -eq 0 ]
