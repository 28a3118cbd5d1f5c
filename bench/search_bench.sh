#!/usr/bin/env bash
# Times the search of a work of 255 chapters and a million words (docx documents) against
# ripgrep over the same text, in one run: every round runs each once, so that the
# machine's slow moments fall on all alike. Prints medians and ratios.
#
#   bench/search_bench.sh <bench build folder> [rounds]
#
# Warm: the texts are kept. The program's Search window searches its kept texts in
# memory (timed inside the process by search_bench); quillnest-cli search finds them in
# its cache folder. Against "rg -i" over the text as plain files.
# Cold: no text kept: every docx is read. search_bench in memory, and quillnest-cli with
# an empty cache folder, against "unzip -p" of every docx piped to "rg -i".
set -euo pipefail
build=$1
rounds=${2:-9}
cli="$build/src/cli/quillnest-cli"
bench="$build/bench/search_bench"
for tool in "$cli" "$bench"; do
    [ -x "$tool" ] || { echo "search_bench: $tool is not built" >&2; exit 1; }
done
for tool in rg unzip; do
    command -v "$tool" >/dev/null || { echo "search_bench: needs $tool (apt-get install ripgrep unzip)" >&2; exit 1; }
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$bench" make "$folder"
cd "$folder"
export XDG_CACHE_HOME="$folder/cache"
query=${QUERY:-"keeper night"}
"$cli" search works/novel.qnd "$query" >/dev/null  # keeps the texts

declare -A cases=(
    [cli-warm]="\"$cli\" search works/novel.qnd \"$query\""
    [rg-warm]="rg -i \"$query\" text"
    [cli-cold]="rm -rf cache; \"$cli\" search works/novel.qnd \"$query\""
    [rg-cold]="for f in works/data_novel/chpt*/1.docx; do unzip -p \"\$f\" word/document.xml; done | rg -i \"$query\""
)
order=(cli-warm rg-warm cli-cold rg-cold)
declare -A times=()
for (( round = 0; round < rounds; round++ )); do
    for name in "${order[@]}"; do
        start=$(date +%s%N)
        bash -c "${cases[$name]} >/dev/null" || [ $? -eq 1 ]
        times[$name]+="$(( ($(date +%s%N) - start) / 100000 )) "
    done
done
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for name in "${order[@]}"; do
    printf '%-9s median %7.1f ms of %d rounds\n' "$name" "$(median "${times[$name]}")e-1" "$rounds"
done
ms() { awk -v t="$1" 'BEGIN { print t / 10 }'; }
inProcess=$("$bench" time works/novel.qnd "$query" "$rounds")
echo "in process: $inProcess"
warm=$(sed -E 's/.*warm ([0-9.]+) ms.*/\1/' <<<"$inProcess")
cold=$(sed -E 's/cold ([0-9.]+) ms.*/\1/' <<<"$inProcess")
awk -v w="$warm" -v c="$cold" -v rw="$(ms "$(median "${times[rg-warm]}")")" -v rc="$(ms "$(median "${times[rg-cold]}")")" \
    -v cw="$(ms "$(median "${times[cli-warm]}")")" -v cc="$(ms "$(median "${times[cli-cold]}")")" 'BEGIN {
    printf "warm: the window %.2f, quillnest-cli %.2f x rg -i (at most 1.0 is the goal)\n", w / rw, cw / rw
    printf "cold: the window %.2f, quillnest-cli %.2f x unzip -p | rg -i (at most 1.0 is the goal)\n", c / rc, cc / rc
}'
