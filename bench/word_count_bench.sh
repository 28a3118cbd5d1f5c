#!/usr/bin/env bash
# Times "quillnest-cli words" against wc -w on the King James Bible (792,000 words, one
# verse a paragraph) as txt, docx and odt, the docx and odt against
# "unzip -p | wc -w", on two shapes: the whole text five times over in one document (large)
# and its 1,189 chapters as a document each (small, all counted by one quillnest-cli; unzip
# runs once a document, as it takes one archive at a time). Both sides of each comparison
# take turns, A B then B A, every round, so that the machine's slow moments fall on both
# alike; each round gives one ratio. Prints for each side the median wall and processor
# (user + system) time with their range, then the ratios' median and range; and, as the
# machine's load does not change them, the instructions of the large shape's sides by
# callgrind: all of them, and those of the busiest thread or process, which bounds the
# wall time when the work is spread over the processors. wc runs under C.UTF-8
# (multibyte characters, as the program reads them).
#
#   bench/word_count_bench.sh <bench build folder> [rounds]
#
# The build folder is a Release build with -DQN_BUILD_BENCH=ON (quillnest-cli and
# word_count_documents built). Needs unzip, GNU time (/usr/bin/time), the Bible's text
# (`bible` from Debian's bible-kjv, with bible-kjv-text), and valgrind for the
# instruction counts (left out without it).
set -euo pipefail
build=$(cd "$1" && pwd)  # taken before the script changes folder
rounds=${2:-11}
cli="$build/src/cli/quillnest-cli"
[ -x "$cli" ] || cli="$build/quillnest-cli"
for tool in "$cli" "$build/bench/word_count_documents"; do
    [ -x "$tool" ] || { echo "word_count_bench: $tool is not built" >&2; exit 1; }
done
command -v unzip >/dev/null || { echo "word_count_bench: needs unzip" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "word_count_bench: needs GNU time (apt-get install time)" >&2; exit 1; }
command -v bible >/dev/null ||
    { echo "word_count_bench: needs the Bible's text (apt-get install bible-kjv bible-kjv-text)" >&2; exit 1; }
(( rounds >= 11 )) || { echo "word_count_bench: at least 11 rounds" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# One verse a line, without its number; a chapter's heading ("Genesis 1") a line too.
bible -l100000 gen1:1-rev22:21 | sed -E 's/^ *[0-9]+ //; s/\r$//' | grep -v '^$' > kjv.txt
"$build/bench/word_count_documents" . kjv.txt 5 --chapters
printf 'large: big.txt %d MB, the text inside big.docx %d MB, big.odt %d MB; small: %d chapters\n' \
    $(( $(stat -c %s big.txt) >> 20 )) \
    $(( $(unzip -p big.docx word/document.xml | wc -c) >> 20 )) \
    $(( $(unzip -p big.odt content.xml | wc -c) >> 20 )) "$(ls chapters/*.txt | wc -l)"

export LC_ALL=C.UTF-8
entry() { [ "$1" = docx ] && echo word/document.xml || echo content.xml; }
# Each comparison: its name, our command, theirs.
names=() ours=() theirs=() labels=()
for format in txt docx odt; do
    names+=("large $format")
    ours+=("\"$cli\" words big.$format")
    if [ $format = txt ]; then
        theirs+=("wc -w big.txt") labels+=("wc -w")
    else
        theirs+=("unzip -p big.$format $(entry $format) | wc -w") labels+=("unzip -p | wc -w")
    fi
done
for format in txt docx odt; do
    names+=("small $format")
    ours+=("\"$cli\" words chapters/*.$format")
    if [ $format = txt ]; then
        theirs+=("wc -w chapters/*.txt") labels+=("wc -w")
    else
        theirs+=("for f in chapters/*.$format; do unzip -p \"\$f\" $(entry $format); done | wc -w")
        labels+=("unzip -p each | wc -w")
    fi
done

# Both must count the same words (the totals of the small shape).
total() { awk '$2 != "total" { sum += $1 } END { print sum }'; }
for i in "${!names[@]}"; do
    printf '%-10s words: quillnest %s, %s %s\n' "${names[$i]}" "$(bash -c "${ours[$i]}" | total)" \
        "${labels[$i]}" "$(bash -c "${theirs[$i]}" | total)"
done

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
least() { tr ' ' '\n' <<<"$1" | grep . | sort -g | head -1; }
most() { tr ' ' '\n' <<<"$1" | grep . | sort -g | tail -1; }
# One run: "wall-ms processor-ms" (processor time in steps of 10 ms, as GNU time gives it).
timed()
{
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%U %S' -o run-figures bash -c "$1 >/dev/null"
    end=$(date +%s%N)
    awk -v wall="$(( (end - start) / 1000 ))" '{ printf "%.1f %.0f\n", wall / 1000, ($1 + $2) * 1000 }' run-figures
}

declare -A wall=() cpu=() ratio=()
for i in "${!names[@]}"; do timed "${ours[$i]}" >/dev/null; timed "${theirs[$i]}" >/dev/null; done  # warm-up
for (( round = 0; round < rounds; round++ )); do
    for i in "${!names[@]}"; do
        if (( round % 2 == 0 )); then
            read -r wa ca < <(timed "${ours[$i]}")
            read -r wb cb < <(timed "${theirs[$i]}")
        else
            read -r wb cb < <(timed "${theirs[$i]}")
            read -r wa ca < <(timed "${ours[$i]}")
        fi
        wall[$i,a]+="$wa " cpu[$i,a]+="$ca " wall[$i,b]+="$wb " cpu[$i,b]+="$cb "
        ratio[$i]+="$(awk -v a="$wa" -v b="$wb" 'BEGIN { printf "%.3f", a / b }') "
    done
done

echo "$(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg); $rounds rounds"
for i in "${!names[@]}"; do
    echo "${names[$i]}:"
    for side in a b; do
        if [ $side = a ]; then label="quillnest-cli words"; else label=${labels[$i]}; fi
        printf '  %-22s wall %8.1f ms (%.1f-%.1f), processor %6.0f ms (%.0f-%.0f)\n' "$label" \
            "$(median "${wall[$i,$side]}")" "$(least "${wall[$i,$side]}")" "$(most "${wall[$i,$side]}")" \
            "$(median "${cpu[$i,$side]}")" "$(least "${cpu[$i,$side]}")" "$(most "${cpu[$i,$side]}")"
    done
    printf '  quillnest / anchor: wall %.2f (%.2f-%.2f) round by round, processor %.2f of the medians (at most 1.0 is the goal)\n' \
        "$(median "${ratio[$i]}")" "$(least "${ratio[$i]}")" "$(most "${ratio[$i]}")" \
        "$(awk -v a="$(median "${cpu[$i,a]}")" -v b="$(median "${cpu[$i,b]}")" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }')"
done

command -v valgrind >/dev/null || exit 0
# Instructions of a command, each thread and child process apart: "all busiest".
instructions()
{
    rm -rf cg && mkdir cg
    valgrind --tool=callgrind --trace-children=yes --separate-threads=yes --callgrind-out-file=cg/out.%p \
        bash -c "$1 >/dev/null" 2>/dev/null
    # A process's own file holds no figures when it has threads: only its threads' do.
    for file in cg/out.*; do grep -m1 '^summary:\|^totals:' "$file" | awk '{ print $2 }' || true; done |
        awk '{ all += $1; if ($1 > most) most = $1 } END { printf "%.0f %.0f\n", all / 1e6, most / 1e6 }'
}
echo "instructions (millions), large shape: all / the busiest thread or process"
for i in 0 1 2; do
    read -r allA mostA < <(instructions "${ours[$i]}")
    read -r allB mostB < <(instructions "${theirs[$i]}")
    printf '  %-10s quillnest %6d / %6d, anchor %6d / %6d: busiest %.2f, all %.2f\n' "${names[$i]}" \
        "$allA" "$mostA" "$allB" "$mostB" "$(awk -v a="$mostA" -v b="$mostB" 'BEGIN { print a / b }')" \
        "$(awk -v a="$allA" -v b="$allB" 'BEGIN { print a / b }')"
done
