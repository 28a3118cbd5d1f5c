#!/usr/bin/env bash
# Times "quillnest-cli compile" of a work of 255 chapters and a million words (docx
# documents) to DOCX and to EPUB against pandoc converting the same text, as one
# Markdown file, to the same formats, in one run: every round runs each once, so that
# the machine's slow moments fall on all alike. Prints medians and ratios.
#
#   bench/compile_bench.sh <bench build folder> [rounds]
set -euo pipefail
build=$1
rounds=${2:-3}
cli="$build/src/cli/quillnest-cli"
bench="$build/bench/search_bench"
for tool in "$cli" "$bench"; do
    [ -x "$tool" ] || { echo "compile_bench: $tool is not built" >&2; exit 1; }
done
command -v pandoc >/dev/null || { echo "compile_bench: needs pandoc" >&2; exit 1; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$bench" make "$folder"
cd "$folder"
# The same text for pandoc: a heading for each chapter, its paragraphs a line each.
for (( id = 1; id <= 255; id++ )); do
    printf '# Chapter %d\n\n' "$id"
    sed 's/$/\n/' "text/$id.txt"
done > novel.md
printf 'pandoc input: %s words\n' "$(wc -w < novel.md)"

declare -A cases=(
    [quillnest-docx]="\"$cli\" compile works/novel.qnd out.docx"
    [pandoc-docx]="pandoc -f commonmark -o pandoc.docx novel.md"
    [quillnest-epub]="\"$cli\" compile works/novel.qnd out.epub"
    [pandoc-epub]="pandoc -f commonmark --metadata title=Benchmark -o pandoc.epub novel.md"
)
order=(quillnest-docx pandoc-docx quillnest-epub pandoc-epub)
declare -A times=()
for (( round = 0; round < rounds; round++ )); do
    for name in "${order[@]}"; do
        start=$(date +%s%N)
        bash -c "${cases[$name]} >/dev/null"
        times[$name]+="$(( ($(date +%s%N) - start) / 1000000 )) "
    done
done
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for name in "${order[@]}"; do
    printf '%-15s median %6d ms of %d rounds\n' "$name" "$(median "${times[$name]}")" "$rounds"
done
for format in docx epub; do
    awk -v a="$(median "${times[quillnest-$format]}")" -v b="$(median "${times[pandoc-$format]}")" -v f="$format" \
        'BEGIN { printf "%s: quillnest-cli compile / pandoc: %.3f (at most 0.5 is the goal)\n", f, a / b }'
done
ls -l out.docx pandoc.docx out.epub pandoc.epub | awk '{ print $5, $9 }'
