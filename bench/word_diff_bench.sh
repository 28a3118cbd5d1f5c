#!/usr/bin/env bash
# Times "quillnest-cli diff" of the King James Bible (one verse a paragraph, 792,000 words)
# against a copy with 1 % of its words replaced at places drawn at random, against
# "git diff --no-index --word-diff=plain" of the same two files; and the same for its
# first 100,000 words. Both sides take turns, A B A B, for every round, so that the
# machine's slow moments fall on both alike; the ratio is taken round by round.
# Prints for each side the median wall and processor (user + system) time with their
# range, and the largest peak memory; then the ratios' median and range. First it checks
# that both count the same changed words: git's are counted with one word a line
# (`git diff --no-index --minimal --numstat`), quillnest's are its words and marks.
#
#   bench/word_diff_bench.sh <bench build folder> [rounds]
#
# The build folder is a Release build with -DQN_BUILD_BENCH=ON (quillnest-cli built).
# Both write their whole word diff, to /dev/null. Needs git, GNU time (/usr/bin/time) and
# the Bible's text: `bible` from Debian's bible-kjv, with bible-kjv-text (scripts/setup).
set -euo pipefail
# The bench runs in a folder of its own: the build folder is taken as an absolute path.
build=$(cd "$1" && pwd)
rounds=${2:-11}
cli="$build/src/cli/quillnest-cli"
[ -x "$cli" ] || { echo "word_diff_bench: $cli is not built" >&2; exit 1; }
command -v git >/dev/null || { echo "word_diff_bench: needs git" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "word_diff_bench: needs GNU time (apt-get install time)" >&2; exit 1; }
command -v bible >/dev/null ||
    { echo "word_diff_bench: needs the Bible's text (apt-get install bible-kjv bible-kjv-text)" >&2; exit 1; }
(( rounds >= 11 )) || { echo "word_diff_bench: at least 11 rounds" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# One verse a line, without its number; a chapter's heading ("Genesis 1") a line too.
bible -l100000 gen1:1-rev22:21 | sed -E 's/^ *[0-9]+ //; s/\r$//' | grep -v '^$' > kjv.txt
awk '{ words += NF; print } words >= 100000 { exit }' kjv.txt > kjv100k.txt

# A copy of $1 with one word in a hundred, drawn at random with a fixed seed, replaced by
# another word of the text.
changed()
{
    awk -v seed=20261214 '
        { line[NR] = $0; for (i = 1; i <= NF; i++) vocabulary[++n] = $i }
        END {
            srand(seed)
            for (l = 1; l <= NR; l++) {
                count = split(line[l], word, " ")
                out = ""
                for (i = 1; i <= count; i++) {
                    w = word[i]
                    if (rand() < 0.01)
                        do w = vocabulary[int(rand() * n) + 1]; while (w == word[i])
                    out = out (i > 1 ? " " : "") w
                }
                print out
            }
        }' "$1"
}
changed kjv.txt > kjv-changed.txt
changed kjv100k.txt > kjv100k-changed.txt

# The changed words of two texts as git counts them: one word a line, a paragraph's end
# an empty line.
git_counts()
{
    awk '{ for (i = 1; i <= NF; i++) print $i; print "" }' "$1" > words-old
    awk '{ for (i = 1; i <= NF; i++) print $i; print "" }' "$2" > words-new
    git diff --no-index --minimal --numstat words-old words-new | awk '{ printf "%d inserted, %d deleted", $1, $2 }'
}
quillnest_counts()
{
    local json
    json=$("$cli" diff "$1" "$2" --json | tr -d ' \n')
    figure() { grep -o "\"$1\":[0-9]*" <<<"$json" | head -1 | cut -d: -f2; }
    printf '%d inserted, %d deleted' "$(( $(figure inserted) + $(figure insertedMarks) ))" \
        "$(( $(figure deleted) + $(figure deletedMarks) ))"
}

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
least() { tr ' ' '\n' <<<"$1" | grep . | sort -g | head -1; }
most() { tr ' ' '\n' <<<"$1" | grep . | sort -g | tail -1; }

# One run of a command under GNU time: "wall processor peak-KiB".
timed()
{
    /usr/bin/time -f '%e %U %S %M' -o run-figures sh -c "$1 >/dev/null" || [ $? -eq 1 ]
    tail -1 run-figures | awk '{ printf "%s %.3f %s\n", $1, $2 + $3, $4 }'
}

compare()
{
    local old=$1 new=$2
    printf '%s against %s (%d words): quillnest %s; git %s\n' "$old" "$new" "$(wc -w < "$old")" \
        "$(quillnest_counts "$old" "$new")" "$(git_counts "$old" "$new")"
    local a="\"$cli\" diff $old $new" b="git diff --no-index --word-diff=plain $old $new"
    local wallA="" cpuA="" memA="" wallB="" cpuB="" memB="" wallRatio=""
    timed "$a" >/dev/null  # warm-up: the files in the page cache
    timed "$b" >/dev/null
    for (( round = 0; round < rounds; round++ )); do
        read -r wa ca ma < <(timed "$a")
        read -r wb cb mb < <(timed "$b")
        wallA+="$wa " cpuA+="$ca " memA+="$ma " wallB+="$wb " cpuB+="$cb " memB+="$mb "
        wallRatio+="$(awk -v a="$wa" -v b="$wb" 'BEGIN { printf "%.3f", a / (b > 0 ? b : 0.001) }') "
    done
    for side in quillnest git; do
        if [ $side = quillnest ]; then wall=$wallA cpu=$cpuA mem=$memA; else wall=$wallB cpu=$cpuB mem=$memB; fi
        printf '  %-9s wall %6.3f s (%.3f-%.3f), processor %6.3f s (%.3f-%.3f), peak %6.1f MB\n' "$side" \
            "$(median "$wall")" "$(least "$wall")" "$(most "$wall")" \
            "$(median "$cpu")" "$(least "$cpu")" "$(most "$cpu")" "$(awk -v k="$(most "$mem")" 'BEGIN { print k / 1024 }')"
    done
    # GNU time gives processor time in hundredths of a second, too coarse for a ratio of
    # each round's on the shorter text: that one is of the medians.
    printf '  quillnest-cli diff / git diff --word-diff: wall %.2f (%.2f-%.2f) round by round over %d rounds, processor %.2f of the medians (at most 1.0 is the goal)\n' \
        "$(median "$wallRatio")" "$(least "$wallRatio")" "$(most "$wallRatio")" "$rounds" \
        "$(awk -v a="$(median "$cpuA")" -v b="$(median "$cpuB")" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 0.01) }')"
}

echo "$(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
compare kjv.txt kjv-changed.txt
compare kjv100k.txt kjv100k-changed.txt
