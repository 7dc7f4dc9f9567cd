#!/bin/sh
# The machine flow of `vrx-cli synth` over the field's FSM benchmarks, without a state table's
# limits: exact reduction, then binary, one-hot and auto encodings, each minimized by the strong
# Espresso. Per machine: states before / after the exact reduction, and per encoding the state
# bits, cubes and input literals; the seconds of the whole machine's three runs. The goals:
# every machine done (each under 60 s, most under 5 s); auto never above the better of binary
# and one-hot in literals, and below both in total.
#
# Usage: bench/machines.sh [VRX_CLI [DIR]]     (default: ../shared/bench/kiss2)
#   FSM_FILTER   file name pattern without .kiss2 (default *)
#   FSM_TIMEOUT  seconds per run (default 120)
#   FSM_MARKDOWN set to 1 for a Markdown table
set -u
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/src/cli/vrx-cli}
dir=${2:-$here/../../shared/bench/kiss2}
filter=${FSM_FILTER:-*}
limit=${FSM_TIMEOUT:-120}
markdown=${FSM_MARKDOWN:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }

# "bits cubes literals" of one encoding, or "- - -" with the reason on stderr.
run() {
    if timeout "$limit" "$cli" synth "$kiss" --encoding "$1" >"$work/out" 2>"$work/err"; then
        awk '/^state bits:/ { b = $3 } /^cubes:/ { c = $2 } /^literals:/ { l = $2 } END { print b, c, l }' "$work/out"
        awk '/^states:/ { print $2, $4 }' "$work/out" >"$work/states"
    else
        echo "- - -"
        echo "$name $1: $(head -1 "$work/err")" >&2
    fi
}

if [ "$markdown" = 1 ]; then
    echo "| machine | states | exact | binary bits/cubes/literals | one-hot bits/cubes/literals | auto bits/cubes/literals | seconds |"
    echo "|---|---:|---:|---:|---:|---:|---:|"
else
    printf '%-10s %6s %5s  %-16s %-16s %-16s %7s\n' machine states exact "binary b/c/l" "one-hot b/c/l" "auto b/c/l" seconds
fi
tb=0; to=0; ta=0; worse=0
for kiss in "$dir"/$filter.kiss2; do
    [ -f "$kiss" ] || continue
    name=$(basename "$kiss" .kiss2)
    echo "- -" >"$work/states"
    start=$(now)
    b=$(run binary); o=$(run one-hot); a=$(run auto)
    seconds=$(echo "$(now) - $start" | bc)
    set -- $(cat "$work/states"); before=$1; after=$2
    lb=$(echo "$b" | cut -d' ' -f3); lo=$(echo "$o" | cut -d' ' -f3); la=$(echo "$a" | cut -d' ' -f3)
    if [ "$lb" != - ] && [ "$lo" != - ] && [ "$la" != - ]; then
        tb=$((tb + lb)); to=$((to + lo)); ta=$((ta + la))
        better=$lb; [ "$lo" -lt "$better" ] && better=$lo
        [ "$la" -gt "$better" ] && worse=$((worse + 1))
    fi
    slash() { echo "$1" | tr ' ' '/'; }
    if [ "$markdown" = 1 ]; then
        printf '| %s | %s | %s | %s | %s | %s | %.2f |\n' "$name" "$before" "$after" "$(slash "$b")" "$(slash "$o")" "$(slash "$a")" "$seconds"
    else
        printf '%-10s %6s %5s  %-16s %-16s %-16s %7.2f\n' "$name" "$before" "$after" "$(slash "$b")" "$(slash "$o")" "$(slash "$a")" "$seconds"
    fi
done
echo
echo "literals in total: binary $tb, one-hot $to, auto $ta; machines where auto is above the better of the two: $worse"
