#!/bin/sh
# Runs the field's FSM benchmarks through `vrx-cli`: import, State Reduction (classic and
# exact), then the flip-flop equations by Petrick (all minimal solutions and the first five)
# for D and JK flip-flops of the reduced table. Per machine: states before / classic /
# exact with seconds, and per run the seconds and how it ended (ok, or the first line of the
# routine's message, e.g. the 256-implicant rule). The target: every run under 10 s or ended
# by a limit with its message.
#
# Usage: bench/machine_tables.sh [VRX_CLI [DIR]]     (default: ../shared/bench/kiss2)
#   FSM_FILTER   file name pattern without .kiss2 (default *)
#   FSM_TIMEOUT  seconds per run (default 120)
set -u
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/src/cli/vrx-cli}
dir=${2:-$here/../../shared/bench/kiss2}
filter=${FSM_FILTER:-*}
limit=${FSM_TIMEOUT:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
slow=0

now() { date +%s.%N; }
since() { echo "$(now) - $1" | bc; }

# Runs one command with the time limit; prints "seconds verdict".
timed() {
    start=$(now)
    timeout "$limit" "$@" >"$work/out" 2>"$work/err"
    status=$?
    seconds=$(since "$start")
    if [ $status -eq 0 ]; then
        verdict=ok
    elif [ $status -eq 124 ]; then
        verdict="TIMEOUT (${limit} s)"
    else
        verdict="ended: $(head -1 "$work/err")"
    fi
    printf '%7.2f  %s' "$seconds" "$verdict"
    [ "$(echo "$seconds >= 10" | bc)" -eq 1 ] && [ "$verdict" = ok ] && slow=$((slow + 1))
    return 0
}

# The number of states of a table document, from its KISS2 export.
states_of() {
    "$cli" export "$1" -o "$work/s.kiss2" 2>/dev/null && awk '$1 == ".s" { print $2 }' "$work/s.kiss2"
}

printf '%-10s %6s %8s %8s  %s\n' machine before classic exact "seconds: reduce / exact"
for kiss in "$dir"/$filter.kiss2; do
    [ -f "$kiss" ] || continue
    name=$(basename "$kiss" .kiss2)
    if ! "$cli" import "$kiss" -o "$work/m.vlx" 2>"$work/err"; then
        printf '%-10s not imported: %s\n' "$name" "$(head -1 "$work/err")"
        continue
    fi
    start=$(now)
    "$cli" reduce "$work/m.vlx" -o "$work/r.vlx" >/dev/null 2>&1 || cp "$work/m.vlx" "$work/r.vlx"
    classic_seconds=$(since "$start")
    start=$(now)
    "$cli" reduce --exact "$work/m.vlx" -o "$work/x.vlx" >/dev/null 2>&1 || cp "$work/m.vlx" "$work/x.vlx"
    exact_seconds=$(since "$start")
    printf '%-10s %6s %8s %8s  %.2f / %.2f\n' "$name" "$(states_of "$work/m.vlx")" "$(states_of "$work/r.vlx")" \
        "$(states_of "$work/x.vlx")" "$classic_seconds" "$exact_seconds"
    for ff in d jk; do
        for routine in petrick petrick5; do
            printf '    %-3s %-9s' "$ff" "$routine"
            timed "$cli" simplify --routine "$routine" --flip-flop "$ff" "$work/r.vlx"
            echo
        done
    done
done
echo "runs that finished but took 10 s or more: $slow"
[ "$slow" -eq 0 ]
