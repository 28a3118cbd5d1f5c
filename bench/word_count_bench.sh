#!/usr/bin/env bash
# Times "quillnest-cli words" against wc -w on a large txt (at least 50 MB), and against
# "unzip -p | wc -w" on a large docx and odt (at least 20 MB of text each), in one run:
# every round runs each case once, so that the machine's slow moments fall on all cases
# alike. wc runs under C.UTF-8 (multibyte characters, as the program reads them) and
# under LC_ALL=C (bytes). Prints each case's median and the ratios to wc.
#
#   bench/word_count_bench.sh <bench build folder> [rounds]
#
# The build folder is a Release build with -DQN_BUILD_BENCH=ON (quillnest-cli,
# count_words and word_count_documents built); unzip is Debian's unzip package.
# count_words counts as quillnest-cli words does, in a program without Qt, so its row
# measures the counting without the 12 ms in which quillnest-cli loads Qt's libraries.
set -euo pipefail
build=$1
rounds=${2:-7}
cli="$build/src/cli/quillnest-cli"
[ -x "$cli" ] || cli="$build/quillnest-cli"
core="$build/bench/count_words"
for tool in "$cli" "$core" "$build/bench/word_count_documents"; do
    [ -x "$tool" ] || { echo "word_count_bench: $tool is not built" >&2; exit 1; }
done
command -v unzip >/dev/null || { echo "word_count_bench: needs unzip" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/word_count_documents" "$work"
cd "$work"
printf 'big.txt %d MB; text inside big.docx %d MB, big.odt %d MB\n' \
    $(( $(stat -c %s big.txt) >> 20 )) \
    $(( $(unzip -p big.docx word/document.xml | wc -c) >> 20 )) \
    $(( $(unzip -p big.odt content.xml | wc -c) >> 20 ))

declare -A cases=(
    [core_txt]="\"$core\" big.txt"
    [core_docx]="\"$core\" big.docx"
    [core_odt]="\"$core\" big.odt"
    [cli_txt]="\"$cli\" words big.txt"
    [wc_txt_utf8]="LC_ALL=C.UTF-8 wc -w big.txt"
    [wc_txt_c]="LC_ALL=C wc -w big.txt"
    [cli_docx]="\"$cli\" words big.docx"
    [unzip_docx_utf8]="unzip -p big.docx word/document.xml | LC_ALL=C.UTF-8 wc -w"
    [unzip_docx_c]="unzip -p big.docx word/document.xml | LC_ALL=C wc -w"
    [cli_odt]="\"$cli\" words big.odt"
    [unzip_odt_utf8]="unzip -p big.odt content.xml | LC_ALL=C.UTF-8 wc -w"
    [unzip_odt_c]="unzip -p big.odt content.xml | LC_ALL=C wc -w"
)
order=(cli_txt core_txt wc_txt_utf8 wc_txt_c cli_docx core_docx unzip_docx_utf8 unzip_docx_c
       cli_odt core_odt unzip_odt_utf8 unzip_odt_c)

for name in "${order[@]}"; do
    printf '%-16s counts %s\n' "$name" "$(bash -c "${cases[$name]}" | awk '{ print $1 }')"
done

declare -A times=()
for (( round = 0; round < rounds; round++ )); do
    for name in "${order[@]}"; do
        start=$(date +%s%N)
        bash -c "${cases[$name]}" >/dev/null
        times[$name]+="$(( ($(date +%s%N) - start) / 1000000 )) "
    done
done

median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
declare -A medians=()
for name in "${order[@]}"; do
    medians[$name]=$(median "${times[$name]}")
    printf '%-16s median %5d ms of %d rounds\n' "$name" "${medians[$name]}" "$rounds"
done
ratio() { awk -v a="${medians[$1]}" -v b="${medians[$2]}" 'BEGIN { printf "%.2f", a / b }'; }
for program in cli core; do
    if [ "$program" = cli ]; then
        echo "quillnest-cli / wc (below 1 is faster than wc):"
    else
        echo "counting without the CLI's start-up (count_words, the core alone) / wc:"
    fi
    for format in txt docx odt; do
        base=wc_txt
        [ "$format" = txt ] || base=unzip_$format
        printf '  %-4s  vs C.UTF-8 %s   vs LC_ALL=C %s\n' "$format" "$(ratio "${program}_$format" "${base}_utf8")" \
            "$(ratio "${program}_$format" "${base}_c")"
    done
done
