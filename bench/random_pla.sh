#!/bin/sh
# Random dense PLA files of many rows through `vrx-cli espresso`: the memory and time of the
# strong Espresso where its covering searches meet thousands of rows (the field's benchmarks
# stay far smaller). Per file: rows, the share of '-' inputs, cubes of the result, seconds and
# the peak resident memory of the whole process (GNU time). The result is verified against its
# source (`--verify`).
#
# Usage: bench/random_pla.sh [VRX_CLI]
#   RANDOM_PLA_ROWS   row counts (default "5000 10000")
#   RANDOM_PLA_DASHES shares of '-' among the inputs, in percent (default "0 30")
set -u
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/src/cli/vrx-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x /usr/bin/time ] || { echo "random_pla.sh needs GNU time (/usr/bin/time)" >&2; exit 2; }

# ROWS rows of 16 inputs and 4 outputs, inputs '-' with DASH percent, from SEED.
generate() {
    awk -v rows="$1" -v dash="$2" -v seed="$3" 'BEGIN {
        srand(seed)
        printf ".i 16\n.o 4\n.p %d\n", rows
        for (r = 0; r < rows; ++r) {
            line = ""
            for (i = 0; i < 16; ++i) line = line (rand() * 100 < dash ? "-" : (rand() < 0.5 ? "0" : "1"))
            line = line " "
            for (k = 0; k < 4; ++k) line = line (rand() < 0.5 ? "0" : "1")
            print line
        }
        print ".e"
    }'
}

printf '%-7s %-6s %-7s %-8s %-8s %s\n' rows dashes cubes seconds peak_MB verdict
for rows in ${RANDOM_PLA_ROWS:-5000 10000}; do
    for dash in ${RANDOM_PLA_DASHES:-0 30}; do
        src=$work/r$rows-$dash.pla
        generate "$rows" "$dash" 7 >"$src"
        /usr/bin/time -f '%e %M' -o "$work/cost" "$cli" espresso "$src" -o "$work/out.pla" 2>/dev/null
        status=$?
        read -r seconds kb <"$work/cost"
        cubes=$(grep -c '^[01-]' "$work/out.pla" 2>/dev/null || echo -)
        verdict=failed
        [ $status -eq 0 ] && "$cli" espresso "$src" --verify "$work/out.pla" >/dev/null 2>&1 && verdict=ok
        printf '%-7s %-6s %-7s %-8s %-8s %s\n' "$rows" "$dash%" "$cubes" "$seconds" "$((kb / 1024))" "$verdict"
    done
done
