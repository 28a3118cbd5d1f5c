#!/usr/bin/env bash
# Times the search of a work of 255 chapters (docx documents) against ripgrep over the
# same text, in one run: every round runs each side once, one after the other (A B A B),
# so that the machine's slow moments fall on all alike. Prints each side's median with
# its spread (the fastest and slowest round), and the ratio of each round's pair as a
# median with its spread; with valgrind, the instructions each warm side takes.
#
#   bench/search_bench.sh <bench build folder> [rounds, at least 11]
#
# The text is a real book: TEXT=<file>, or else the King James Bible of Debian's
# bible-kjv-text (apt-get install bible-kjv-text); only without either, generated prose
# of a million words.
# Warm: the texts are kept. The program's Search window searches its kept texts in
# memory (timed inside the process by search_bench); quillnest-cli search finds them in
# its cache folder. Against "rg -i" over the text as plain files.
# Cold: no text kept: every docx is read. search_bench in memory, and quillnest-cli with
# an empty cache folder, against "unzip -p" of every docx piped to "rg -i".
# The commands are started straight from this shell, no shell of their own around them,
# and timed with bash's own clock, so that no fixed cost is added to both sides.
set -euo pipefail
build=$1
rounds=${2:-11}
(( rounds >= 11 )) || { echo "search_bench: at least 11 rounds" >&2; exit 2; }
cli="$(realpath "$build/src/cli/quillnest-cli")"
bench="$(realpath "$build/bench/search_bench")"
for tool in "$cli" "$bench"; do
    [ -x "$tool" ] || { echo "search_bench: $tool is not built" >&2; exit 1; }
done
for tool in rg unzip; do
    command -v "$tool" >/dev/null || { echo "search_bench: needs $tool (apt-get install ripgrep unzip)" >&2; exit 1; }
done

folder=$(mktemp -d)
book=$(mktemp)
trap 'rm -rf "$folder" "$book"' EXIT
text=${TEXT:-}
if [ -z "$text" ] && command -v bible >/dev/null; then
    text=$book
    bible "gen1:1-rev22:21" >"$text"
fi
"$bench" make "$folder" ${text:+"$text"}
cd "$folder"
export XDG_CACHE_HOME="$folder/cache"
query=${QUERY:-"keeper night"}
"$cli" search works/novel.qnd "$query" >/dev/null || true  # keeps the texts

# Each side, run once: its exit status 1 (nothing found) is no failure.
cli-warm() { "$cli" search works/novel.qnd "$query" >/dev/null || [ $? -eq 1 ]; }
rg-warm() { rg -i "$query" text >/dev/null || [ $? -eq 1 ]; }
cli-cold() { "$cli" search works/novel.qnd "$query" >/dev/null || [ $? -eq 1 ]; }
rg-cold() {
    for f in works/data_novel/chpt*/1.docx; do unzip -p "$f" word/document.xml; done | rg -i "$query" >/dev/null ||
        [ $? -eq 1 ]
}
order=(cli-warm rg-warm cli-cold rg-cold)
declare -A times=()
for (( round = 0; round < rounds; round++ )); do
    for name in "${order[@]}"; do
        [ "$name" = cli-cold ] && rm -rf cache  # before the clock starts
        start=$EPOCHREALTIME
        "$name"
        end=$EPOCHREALTIME
        times[$name]+="$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) * 1000 }') "
    done
done

# "median (min-max)" of a list of numbers
spread() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { printf "%.2f (%.2f-%.2f)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
for name in "${order[@]}"; do
    printf '%-9s %s ms, median (fastest-slowest) of %d rounds\n' "$name" "$(spread "${times[$name]}")" "$rounds"
done
# Each round's ratio of a pair.
ratios() { paste -d' ' <(tr ' ' '\n' <<<"$1" | grep .) <(tr ' ' '\n' <<<"$2" | grep .) | awk '{ printf "%f ", $1 / $2 }'; }
printf 'warm: quillnest-cli %s x rg -i (at most 1.0 is the goal)\n' "$(spread "$(ratios "${times[cli-warm]}" "${times[rg-warm]}")")"
printf 'cold: quillnest-cli %s x unzip -p | rg -i (at most 1.0 is the goal)\n' \
    "$(spread "$(ratios "${times[cli-cold]}" "${times[rg-cold]}")")"

inProcess=$("$bench" time works/novel.qnd "$query" "$rounds")
echo "in process: $inProcess"
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
warm=$(sed -E 's/.*warm ([0-9.]+) ms.*/\1/' <<<"$inProcess")
cold=$(sed -E 's/cold ([0-9.]+) ms.*/\1/' <<<"$inProcess")
awk -v w="$warm" -v c="$cold" -v rw="$(median "${times[rg-warm]}")" -v rc="$(median "${times[rg-cold]}")" 'BEGIN {
    printf "the window: warm %.2f x rg -i, cold %.2f x unzip -p | rg -i (medians)\n", w / rw, c / rc
}'

# Instructions, which the machine's load does not change: the whole process, its start
# (loading and linking its libraries) included.
if command -v valgrind >/dev/null; then
    # (exit status 1, nothing found, is no failure here either)
    instructions() {
        { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
            sed -nE 's/.*Collected : ([0-9]+).*/\1/p'
    }
    cliInstructions=$(instructions "$cli" search works/novel.qnd "$query")
    rgInstructions=$(instructions rg -i "$query" text)
    awk -v q="$cliInstructions" -v r="$rgInstructions" 'BEGIN {
        printf "warm instructions: quillnest-cli %.1f M, rg -i %.1f M: %.2f x\n", q / 1e6, r / 1e6, q / r
    }'
fi
