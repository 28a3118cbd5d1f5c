#!/usr/bin/env bash
# Times "quillnest-cli import" of a docx manuscript of 1,000,000 words in 255 chapters
# (the King James Bible's verses, one a paragraph, over again until the words are there;
# each chapter under a "Chapter N" heading in Heading 1; the second half of each verse in
# italics), against "pandoc -f docx -t markdown" of the same file. The import makes a new
# work of 255 docx chapters each round (the work made in the round before is removed
# first, outside the timing). pandoc itself writes the docx, from the same text as
# Markdown, so the file has the shape a real program gives it. Both sides take turns,
# A B A B, every round, so that the machine's slow moments fall on both alike; the ratio
# is taken round by round. Prints for each side the median wall and processor (user +
# system) time with their range, and the largest peak memory; then the ratio's median
# and range. The goal: the import in at most 0.25 of pandoc's time, in under 256 MB.
#
#   bench/import_bench.sh <bench build folder> [rounds]
#
# Rounds default to 11. pandoc takes a minute or more for the file on a loaded
# two-processor machine (and 1.3 GB), so 11 rounds take half an hour there; the figures
# below were taken with 3 rounds for that reason, at the cost of a spread that says less.
# On two processors under a load of 10 (other builds), 3 rounds:
#   quillnest wall  5.720 s (5.390-8.850), processor  1.640 s (1.590-1.690), peak   49.0 MB
#   pandoc    wall 73.280 s (48.130-143.540), processor 39.480 s (34.650-50.210), peak 1333.8 MB
#   import / pandoc: wall 0.078 (0.062-0.112) round by round, processor 0.042 of the medians
# The import's wall time beyond its processor time is its fsync calls (about 1,540 for the
# 255 chapters' documents, folders and snapshot files: 5.4 of 10 s under strace), which
# make the work safe against a crash; it is the disk's load that draws them out.
#
# The build folder is a Release build with -DQN_BUILD_BENCH=ON (quillnest-cli built).
# Needs pandoc, GNU time (/usr/bin/time) and the Bible's text (`bible` from Debian's
# bible-kjv, with bible-kjv-text; scripts/setup).
set -euo pipefail
# The bench runs in a folder of its own: the build folder is taken as an absolute path.
build=$(cd "$1" && pwd)
rounds=${2:-11}
cli="$build/src/cli/quillnest-cli"
[ -x "$cli" ] || { echo "import_bench: $cli is not built" >&2; exit 1; }
command -v pandoc >/dev/null || { echo "import_bench: needs pandoc" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "import_bench: needs GNU time (apt-get install time)" >&2; exit 1; }
command -v bible >/dev/null ||
    { echo "import_bench: needs the Bible's text (apt-get install bible-kjv bible-kjv-text)" >&2; exit 1; }
(( rounds >= 3 )) || { echo "import_bench: at least 3 rounds" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# One verse a line, without its number; the Bible's own chapter lines ("Genesis 1") left out.
bible -l100000 gen1:1-rev22:21 | sed -E 's/^ *[0-9]+ //; s/\r$//' | grep -v '^$' |
    grep -Ev '^[1-3]? ?[A-Z][A-Za-z ]+ [0-9]+$' > kjv.txt
# The manuscript as Markdown: 255 chapters of equal words, a verse a paragraph.
awk -v chapters=255 -v total=1000000 '
    { verse[++n] = $0; count[n] = NF }
    END {
        words = 0; v = 0
        for (c = 1; c <= chapters; c++) {
            print "# Chapter " c "\n"; words += 2
            while (words < total * c / chapters) {
                v = v % n + 1
                line = verse[v]
                # The words from the first space after the middle on, in italics.
                at = index(substr(line, int(length(line) / 2) + 1), " ")
                if (at > 0) {
                    at += int(length(line) / 2)
                    line = substr(line, 1, at - 1) " *" substr(line, at + 1) "*"
                }
                print line "\n"; words += count[v]
            }
        }
    }' kjv.txt > book.md
pandoc -f markdown -t docx book.md -o book.docx
mkdir -p works user/tmp
made=works/book.qnd

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
least() { tr ' ' '\n' <<<"$1" | grep . | sort -g | head -1; }
most() { tr ' ' '\n' <<<"$1" | grep . | sort -g | tail -1; }

# One run of a command under GNU time: "wall processor peak-KiB".
timed()
{
    /usr/bin/time -f '%e %U %S %M' -o run-figures sh -c "$1 >/dev/null"
    tail -1 run-figures | awk '{ printf "%s %.3f %s\n", $1, $2 + $3, $4 }'
}
# The works folder holds only the work made.
clear() { rm -rf works/* user/tmp/*; }

importing="\"$cli\" --works works --user user import $made book.docx"
converting="pandoc -f docx -t markdown book.docx -o book-pandoc.md"

echo "$(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
clear
"$cli" import --dry-run book.docx | tail -1
eval "$importing"
echo "the work made: $("$cli" --works works --user user info "$made" | grep '^Chapters:'); book.docx $(du -k book.docx | cut -f1) KiB, $(wc -w < book.md) words as Markdown"
wallA="" cpuA="" memA="" wallB="" cpuB="" memB="" wallRatio=""
for (( round = 0; round < rounds; round++ )); do
    clear
    read -r wa ca ma < <(timed "$importing")
    read -r wb cb mb < <(timed "$converting")
    wallA+="$wa " cpuA+="$ca " memA+="$ma " wallB+="$wb " cpuB+="$cb " memB+="$mb "
    wallRatio+="$(awk -v a="$wa" -v b="$wb" 'BEGIN { printf "%.3f", a / (b > 0 ? b : 0.001) }') "
done
for side in quillnest pandoc; do
    if [ "$side" = quillnest ]; then wall=$wallA cpu=$cpuA mem=$memA; else wall=$wallB cpu=$cpuB mem=$memB; fi
    printf '  %-9s wall %7.3f s (%.3f-%.3f), processor %7.3f s (%.3f-%.3f), peak %7.1f MB\n' "$side" \
        "$(median "$wall")" "$(least "$wall")" "$(most "$wall")" \
        "$(median "$cpu")" "$(least "$cpu")" "$(most "$cpu")" "$(awk -v k="$(most "$mem")" 'BEGIN { print k / 1024 }')"
done
printf '  quillnest-cli import / pandoc -f docx -t markdown: wall %.3f (%.3f-%.3f) round by round over %d rounds, processor %.3f of the medians (goal: at most 0.25, and under 256 MB)\n' \
    "$(median "$wallRatio")" "$(least "$wallRatio")" "$(most "$wallRatio")" "$rounds" \
    "$(awk -v a="$(median "$cpuA")" -v b="$(median "$cpuB")" 'BEGIN { printf "%.3f", a / (b > 0 ? b : 0.01) }')"
