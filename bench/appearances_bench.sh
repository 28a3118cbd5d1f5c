#!/usr/bin/env bash
# Times quillnest-cli appearances on a work of 255 chapters (docx documents) with 50
# characters and 100 aliases against ripgrep over the same text, in one run: every round
# runs each side once, one after the other (A B A B), so that the machine's slow moments
# fall on all alike. Prints each side's median with its spread (the fastest and slowest
# round), the ratio of each round's pair as a median with its spread, the instructions of
# each warm side with valgrind; then checks the counts against ripgrep's.
#
#   bench/appearances_bench.sh <bench build folder> [rounds, at least 11]
#
# The text is the King James Bible of Debian's bible-kjv-text (apt-get install
# bible-kjv-text), or TEXT=<file>, a text in which the people of appearances_bench.cpp
# are named.
# Warm: quillnest-cli finds the texts kept in its cache folder, against
# "rg -w -c -f names.txt" over the text as plain files. Cold: an empty cache folder, every
# docx read, against "unzip -p" of every docx piped to the same rg. Where quillnest-cli
# has no "aliases" command to give the characters their aliases, both sides look for the
# 50 names alone, and the 150 names are timed in this process (appearances_bench time)
# against rg with all of them.
#
# The independent count: for each name alone, its mentions in each chapter against
# "rg -w --count-matches" of the name over the chapter's plain text; and against rg with
# the forms the rules add (a possessive "s", all in capitals), with which they must agree
# chapter for chapter.
set -euo pipefail
build=$1
rounds=${2:-11}
(( rounds >= 11 )) || { echo "appearances_bench: at least 11 rounds" >&2; exit 2; }
cli="$(realpath "$build/src/cli/quillnest-cli")"
make="$(realpath "$build/bench/search_bench")"
bench="$(realpath "$build/bench/appearances_bench")"
for tool in "$cli" "$make" "$bench"; do
    [ -x "$tool" ] || { echo "appearances_bench: $tool is not built" >&2; exit 1; }
done
for tool in rg unzip; do
    command -v "$tool" >/dev/null || { echo "appearances_bench: needs $tool (apt-get install ripgrep unzip)" >&2; exit 1; }
done

folder=$(mktemp -d)
book=$(mktemp)
trap 'rm -rf "$folder" "$book"' EXIT
text=${TEXT:-}
if [ -z "$text" ]; then
    command -v bible >/dev/null || { echo "appearances_bench: needs TEXT or bible-kjv-text" >&2; exit 1; }
    text=$book
    bible "gen1:1-rev22:21" >"$text"
fi
"$make" make "$folder" "$text"
cd "$folder"
"$bench" characters works/novel.qnd .
export XDG_CACHE_HOME="$folder/cache"

patterns=names.txt
if "$cli" aliases --help >/dev/null 2>&1; then
    while IFS= read -r name && IFS= read -r first && IFS= read -r second; do
        "$cli" aliases works/novel.qnd character "$name" "$first" "$second" >/dev/null
    done <names.txt
else
    patterns=characters.txt
    echo "quillnest-cli has no aliases command: both sides look for the 50 names alone"
fi
"$cli" appearances works/novel.qnd >/dev/null  # keeps the texts

cli-warm() { "$cli" appearances works/novel.qnd >/dev/null; }
rg-warm() { rg -w -c -f "$patterns" text >/dev/null; }
cli-cold() { "$cli" appearances works/novel.qnd >/dev/null; }
rg-cold() {
    for f in works/data_novel/chpt*/1.docx; do unzip -p "$f" word/document.xml; done | rg -w -c -f "$patterns" >/dev/null
}
rg-all() { rg -w -c -f names.txt text >/dev/null; }
order=(cli-warm rg-warm cli-cold rg-cold rg-all)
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
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for name in "${order[@]}"; do
    printf '%-9s %s ms, median (fastest-slowest) of %d rounds\n' "$name" "$(spread "${times[$name]}")" "$rounds"
done
ratios() { paste -d' ' <(tr ' ' '\n' <<<"$1" | grep .) <(tr ' ' '\n' <<<"$2" | grep .) | awk '{ printf "%f ", $1 / $2 }'; }
printf 'warm: quillnest-cli appearances %s x rg -w -c -f %s (at most 1.0 is the goal)\n' \
    "$(spread "$(ratios "${times[cli-warm]}" "${times[rg-warm]}")")" "$patterns"
printf 'cold: quillnest-cli appearances %s x unzip -p | rg -w -c -f %s (at most 1.0 is the goal)\n' \
    "$(spread "$(ratios "${times[cli-cold]}" "${times[rg-cold]}")")" "$patterns"

inProcess=$("$bench" time works/novel.qnd "$rounds")
echo "in process, 50 names and 100 aliases: $inProcess"
warm=$(sed -E 's/warm ([0-9.]+) ms.*/\1/' <<<"$inProcess")
awk -v w="$warm" -v r="$(median "${times[rg-all]}")" 'BEGIN {
    printf "in process: %.2f x rg -w -c -f names.txt (150 names; medians)\n", w / r
}'

if command -v valgrind >/dev/null; then
    instructions() {
        { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
            sed -nE 's/.*Collected : ([0-9]+).*/\1/p'
    }
    cliInstructions=$(instructions "$cli" appearances works/novel.qnd)
    rgInstructions=$(instructions rg -w -c -f "$patterns" text)
    awk -v q="$cliInstructions" -v r="$rgInstructions" 'BEGIN {
        printf "warm instructions: quillnest-cli %.1f M, rg -w -c -f %.1f M: %.2f x\n", q / 1e6, r / 1e6, q / r
    }'
fi

# The independent count, chapter by chapter: "name<TAB>chapter<TAB>count" from each side.
"$bench" counts works/novel.qnd | sort >ours.tsv
rgCounts() {  # name, then rg's patterns
    local name=$1
    shift
    rg -w --count-matches --include-zero --with-filename "$@" text |
        sed -E "s|^text/([0-9]+)\.txt:([0-9]+)$|$name\t\1\t\2|"
}
while IFS= read -r name; do
    upper=$(tr '[:lower:]' '[:upper:]' <<<"$name")
    rgCounts "$name" -e "$name" >>rg-plain.tsv
    rgCounts "$name" -e "$name" -e "${name}s" -e "$upper" -e "${upper}s" >>rg-rules.tsv
done <characters.txt
sort -o rg-plain.tsv rg-plain.tsv
sort -o rg-rules.tsv rg-rules.tsv
total() { awk -F'\t' '{ s += $3 } END { print s + 0 }' "$1"; }
differing() { join -t$'\t' <(awk -F'\t' '{ print $1 ":" $2 "\t" $3 }' "$1" | sort) \
                           <(awk -F'\t' '{ print $1 ":" $2 "\t" $3 }' "$2" | sort) |
              awk -F'\t' '$2 != $3' | wc -l; }
echo "independent count, 50 names in 255 chapters: quillnest $(total ours.tsv) mentions;" \
     "rg -w -o of each name $(total rg-plain.tsv) ($(differing ours.tsv rg-plain.tsv) chapter counts differ);" \
     "with the possessive \"s\" and capitals $(total rg-rules.tsv) ($(differing ours.tsv rg-rules.tsv) differ)"
[ "$(differing ours.tsv rg-rules.tsv)" -eq 0 ] || {
    echo "appearances_bench: counts that the rules do not explain:" >&2
    join -t$'\t' <(awk -F'\t' '{ print $1 ":" $2 "\t" $3 }' ours.tsv | sort) \
                 <(awk -F'\t' '{ print $1 ":" $2 "\t" $3 }' rg-rules.tsv | sort) | awk -F'\t' '$2 != $3' | head >&2
    exit 1
}
