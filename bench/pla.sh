#!/bin/sh
# Runs `vrx-cli espresso` over benchmark PLA folders and compares each result with the classic
# espresso's figures in the folder's espresso-reference.csv. Per file: cubes, literals, the
# wall-clock seconds of the run, its processor seconds (`cpu`: user plus system time of the
# whole vrx-cli process, start-up included, from wait4 to the microsecond), the reference's
# cubes, literals and seconds, and a verdict: the result must equal its source outside the
# don't-care set and every cube must be prime (`vrx-cli espresso SRC --verify RESULT`). Then
# totals per folder and the files above their reference.
#
# Compare the `cpu` column with `ref_sec`: the classic tool's seconds were taken on a quiet
# machine, while on a shared one the wall clock mostly measures the other processes. The line
# before the tables gives what starting a bare process (/bin/true) costs here.
#
# Usage: bench/pla.sh [VRX_CLI [DIR...]]     (default: ../shared/bench/pla and pla-large)
#   PLA_FILTER   file name pattern without .pla (default *)
#   PLA_TIMEOUT  seconds per file (default 120)
#   PLA_ARGS     more arguments of `vrx-cli espresso`, e.g. --classic
#   ESPRESSO_BIN the classic espresso program: run beside vrx-cli on every file, the two taking
#                turns at going first, with its cubes, literals and processor seconds and the
#                ratio of vrx-cli's processor seconds to its (`x`), per file and per folder.
#                Build it from the espresso-logic sources (`make CFLAGS=-O2` in espresso-src)
#                in a folder of its own, outside this repository.
set -u
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/src/cli/vrx-cli}
[ $# -gt 0 ] && shift
[ $# -eq 0 ] && set -- "$here/../../shared/bench/pla" "$here/../../shared/bench/pla-large"
filter=${PLA_FILTER:-*}
limit=${PLA_TIMEOUT:-120}
extra=${PLA_ARGS:-}
classic=${ESPRESSO_BIN:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
above_list=$work/above
: >"$above_list"
failures=0

# The measuring helper (bench/measure.c), built for this run.
measure=$work/measure
${CC:-cc} -O2 -o "$measure" "$here/measure.c" || exit 2

# The reference row of a file as "cubes literals seconds" (the two folders' tables differ in
# their columns; the header names them).
reference_of() {
    awk -F, -v n="$1" '
        NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
        $1 == n {
            c = ("out_cubes" in col) ? col["out_cubes"] : col["cubes"]
            l = ("out_literals" in col) ? col["out_literals"] : col["literals"]
            s = ("espresso_seconds" in col) ? col["espresso_seconds"] : col["seconds"]
            print $c, $l, $s
        }' "$2"
}

# What starting any process costs here, to read the whole-process seconds against: the
# classic tool's figures were taken on a quieter machine.
# What starting any process costs here, to read the figures against: the classic tool's
# figures were taken on a quieter machine.
startup_wall=0 startup_cpu=0
for _ in 1 2 3 4 5 6 7 8 9 10; do
    "$measure" 0 "$work/cost" /bin/true
    read -r wall user system _ <"$work/cost"
    startup_wall=$(echo "$startup_wall + $wall / 10" | bc -l)
    startup_cpu=$(echo "$startup_cpu + ($user + $system) / 10" | bc -l)
done
printf 'process start-up on this machine (/bin/true): %.4f s wall, %.4f s cpu a run\n\n' "$startup_wall" "$startup_cpu"

# The literals of a PLA result: the input characters that are not '-' over all its rows.
literals_of() {
    awk -v n="$(awk '$1 == ".i" { print $2; exit }' "$1")" \
        '/^[01-]/ { s = substr($0, 1, n); gsub(/-/, "", s); t += length(s) } END { print t + 0 }' "$1"
}

# Runs the classic tool on a file: cl_cubes, cl_literals and cl_cpu (processor seconds).
run_classic() {
    "$measure" "$limit" "$work/classic_cost" "$classic" "$1" >"$work/classic.pla" 2>/dev/null
    read -r _ cl_user cl_system _ <"$work/classic_cost"
    cl_cpu=$(echo "$cl_user + $cl_system" | bc)
    cl_cubes=$(grep -c '^[01-]' "$work/classic.pla")
    cl_literals=$(literals_of "$work/classic.pla")
}

# a / b to two places, or - when b is zero.
ratio() {
    if [ "$(echo "$2 > 0" | bc)" -eq 1 ]; then printf '%.2f' "$(echo "$1 / $2" | bc -l)"; else printf -- '-'; fi
}

for dir in "$@"; do
    ref=$dir/espresso-reference.csv
    echo "== $dir"
    side=
    [ -n "$classic" ] && side=$(printf '  %7s %9s %9s %6s' cl_cub cl_lit cl_cpu x)
    printf '%-12s %7s %9s %9s %9s  %7s %9s %9s%s  %s\n' file cubes literals seconds cpu ref_cub ref_lit ref_sec "$side" verdict
    files=0 cubes_sum=0 literals_sum=0 time_sum=0 cpu_sum=0 ref_cubes_sum=0 ref_literals_sum=0 ref_time_sum=0
    cl_cubes_sum=0 cl_literals_sum=0 cl_cpu_sum=0
    for pla in "$dir"/$filter.pla; do
        [ -f "$pla" ] || continue
        name=$(basename "$pla" .pla)
        out=$work/$name.pla
        set -- $(reference_of "$name" "$ref") 0 0 0
        ref_cubes=$1 ref_literals=$2 ref_seconds=$3
        # shellcheck disable=SC2086
        # The result goes to standard output, as the classic tool's did when its time was taken
        # (-o adds a durable save: a temporary file, fsync and rename, ~1.5 ms a run here).
        [ -n "$classic" ] && [ $((files % 2)) -eq 1 ] && run_classic "$pla"
        "$measure" "$limit" "$work/cost" "$cli" espresso "$pla" $extra >"$out" 2>"$work/$name.err"
        read -r seconds user system status <"$work/cost"
        cpu=$(echo "$user + $system" | bc)
        [ -n "$classic" ] && [ $((files % 2)) -eq 0 ] && run_classic "$pla"
        side=
        if [ -n "$classic" ]; then
            side=$(printf '  %7d %9d %9.3f %6s' "$cl_cubes" "$cl_literals" "$cl_cpu" "$(ratio "$cpu" "$cl_cpu")")
            cl_cubes_sum=$((cl_cubes_sum + cl_cubes))
            cl_literals_sum=$((cl_literals_sum + cl_literals))
            cl_cpu_sum=$(echo "$cl_cpu_sum + $cl_cpu" | bc)
        fi
        cubes=0 literals=0
        if [ $status -eq 124 ]; then
            verdict="TIMEOUT (${limit} s)"
        elif [ ! -s "$out" ]; then
            verdict="FAILED (exit $status): $(head -1 "$work/$name.err")"
        else
            cubes=$(grep -c '^[01-]' "$out")
            literals=$(literals_of "$out")
            if "$cli" espresso "$pla" --verify "$out" 2>"$work/$name.verify"; then
                if [ -s "$work/$name.verify" ]; then
                    verdict="correct, NOT PRIME: $(head -1 "$work/$name.verify" | sed 's/^[^:]*: //')"
                else
                    verdict=ok
                fi
            else
                verdict="WRONG: $(tail -1 "$work/$name.verify")"
            fi
        fi
        [ "$verdict" = ok ] || failures=$((failures + 1))
        printf '%-12s %7d %9d %9.3f %9.3f  %7d %9d %9.3f%s  %s\n' "$name" "$cubes" "$literals" "$seconds" "$cpu" \
            "$ref_cubes" "$ref_literals" "$ref_seconds" "$side" "$verdict"
        if [ "$cubes" -gt "$ref_cubes" ] || [ "$literals" -gt "$ref_literals" ]; then
            echo "$name $cubes/$ref_cubes cubes, $literals/$ref_literals literals" >>"$above_list"
        fi
        files=$((files + 1))
        cubes_sum=$((cubes_sum + cubes))
        literals_sum=$((literals_sum + literals))
        ref_cubes_sum=$((ref_cubes_sum + ref_cubes))
        ref_literals_sum=$((ref_literals_sum + ref_literals))
        time_sum=$(echo "$time_sum + $seconds" | bc)
        cpu_sum=$(echo "$cpu_sum + $cpu" | bc)
        ref_time_sum=$(echo "$ref_time_sum + $ref_seconds" | bc)
    done
    side=
    [ -n "$classic" ] && side=$(printf '  %7d %9d %9.3f %6s' "$cl_cubes_sum" "$cl_literals_sum" "$cl_cpu_sum" \
        "$(ratio "$cpu_sum" "$cl_cpu_sum")")
    printf '%-12s %7d %9d %9.3f %9.3f  %7d %9d %9.3f%s  (%d files)\n\n' total "$cubes_sum" "$literals_sum" "$time_sum" \
        "$cpu_sum" "$ref_cubes_sum" "$ref_literals_sum" "$ref_time_sum" "$side" "$files"
done
echo "files above their reference (cubes or literals):"
sort "$above_list"
echo "files not ok: $failures"
[ "$failures" -eq 0 ]
