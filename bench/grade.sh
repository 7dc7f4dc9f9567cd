#!/bin/sh
# Grades a generated class with `vrx-cli grade`: a random 16-state Mealy table (2 inputs,
# 2 outputs, 4 columns) as the solution and 500 submissions, each the solution with its states
# rows shuffled and renamed and, for every second one, one next state or output changed. Prints the
# wall-clock seconds of the run, the mean of the per-file seconds of the CSV and the verdicts.
# The target: under 5 s on 8 cores.
#
# Usage: bench/grade.sh [VRX_CLI]
#   GRADE_COUNT  submissions (default 500)
#   GRADE_JOBS   --jobs (default: one per processor)
#   GRADE_SEED   the class's random seed (default 1)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/src/cli/vrx-cli}
count=${GRADE_COUNT:-500}
seed=${GRADE_SEED:-1}
jobs=${GRADE_JOBS:+--jobs $GRADE_JOBS}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/class"

# One table body per file: solution.txt, then sub1.txt ... subN.txt.
awk -v count="$count" -v seed="$seed" -v dir="$work" 'BEGIN {
    srand(seed); states = 16; columns = 4
    for (s = 0; s < states; s++)
        for (c = 0; c < columns; c++) {
            next_state[s, c] = int(rand() * states)
            output[s, c] = int(rand() * 2) "" int(rand() * 2)
        }
    write(dir "/solution.txt", 0)
    for (n = 1; n <= count; n++) write(dir "/class/sub" n ".txt", n)
}
function write(file, n,    s, c, i, j, p, t, order, name, line, ms, mc) {
    # The reset state stays the first row; the other rows are shuffled and every state renamed.
    for (s = 0; s < states; s++) order[s] = s
    for (i = states - 1; n > 0 && i > 1; i--) { j = 1 + int(rand() * i); t = order[i]; order[i] = order[j]; order[j] = t }
    for (p = 0; p < states; p++) name[order[p]] = (n > 0 ? "T" : "S") p
    ms = -1
    if (n % 2 == 1) { ms = int(rand() * states); mc = int(rand() * columns) }
    for (p = 0; p < states; p++) {
        s = order[p]
        line = name[s]
        for (c = 0; c < columns; c++)
            line = line "\t" name[(s == ms && c == mc) ? (next_state[s, c] + 1) % states : next_state[s, c]]
        for (c = 0; c < columns; c++)
            line = line "\t" ((s == ms && c == mc) ? (substr(output[s, c], 1, 1) == "0" ? "1" : "0") substr(output[s, c], 2) : output[s, c])
        print line > file
    }
    close(file)
}'

table="--kind state --inputs 2 --outputs 2 --columns 4 --name-length 3"
# shellcheck disable=SC2086
"$cli" new $table -o "$work/solution.vlx" "$work/solution.txt"
for body in "$work"/class/*.txt; do
    # shellcheck disable=SC2086
    "$cli" new $table -o "${body%.txt}.vlx" "$body"
    rm "$body"
done

start=$(date +%s.%N)
# shellcheck disable=SC2086
"$cli" grade "$work/solution.vlx" "$work/class" --csv "$work/grades.csv" $jobs >/dev/null
wall=$(echo "$(date +%s.%N) - $start" | bc)
tail -n +2 "$work/grades.csv" | awk -F, -v wall="$wall" -v cores="$(nproc)" '
    { sum += $NF; verdict[$3]++; files++ }
    END {
        printf "%d submissions of a 16-state table on %d processors: %.2f s wall, %.4f s per file (mean of the CSV)\n", files, cores, wall, sum / files
        for (v in verdict) printf "  %s: %d\n", v, verdict[v]
    }'
