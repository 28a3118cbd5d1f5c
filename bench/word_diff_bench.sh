#!/usr/bin/env bash
# Times "quillnest-cli diff" of the King James Bible (one verse a paragraph, 792,000 words)
# against a copy with 1 % of its words replaced at places drawn at random, against
# "git diff --no-index --word-diff=plain" of the same two files; the same for its first
# 100,000 words; and the same two texts as docx and as odt against git on the txt plus
# "unzip -p" of both documents' text parts. Both sides take turns, A B A B, for every
# round, so that the machine's slow moments fall on both alike; the ratio is taken round
# by round. Prints for each side the median wall and processor (user + system) time with
# their range, and the largest peak memory; then the ratios' median and range; and, as the
# machine's load does not change them, both sides' instructions by callgrind (every
# process and thread of the side). First it checks that both count the same changed
# words: git's are counted with one word a line (`git diff --no-index --minimal
# --numstat`), quillnest's are its words and marks. The docx has the second half of each
# verse in italics, and a word in italics differs from the same word without: git counts
# those texts with each italic word written as "*word*".
#
#   bench/word_diff_bench.sh <bench build folder> [rounds]
#
# The build folder is a Release build with -DQN_BUILD_BENCH=ON (quillnest-cli and
# word_count_documents built). Both write their whole word diff, to /dev/null. Needs git,
# unzip, GNU time (/usr/bin/time), the Bible's text (`bible` from Debian's bible-kjv, with
# bible-kjv-text; scripts/setup), and valgrind for the instruction counts (left out
# without it).
set -euo pipefail
# The bench runs in a folder of its own: the build folder is taken as an absolute path.
build=$(cd "$1" && pwd)
rounds=${2:-11}
cli="$build/src/cli/quillnest-cli"
documents="$build/bench/word_count_documents"
for tool in "$cli" "$documents"; do
    [ -x "$tool" ] || { echo "word_diff_bench: $tool is not built" >&2; exit 1; }
done
command -v git >/dev/null || { echo "word_diff_bench: needs git" >&2; exit 1; }
command -v unzip >/dev/null || { echo "word_diff_bench: needs unzip" >&2; exit 1; }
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
# Both texts as docx and odt (word_count_documents writes big.txt, big.docx, big.odt).
for side in old new; do
    mkdir "$side"
    "$documents" "$side" "$([ $side = old ] && echo kjv.txt || echo kjv-changed.txt)" 1 >/dev/null
done
# A text with the words of each line's second half, as the docx has them in italics, written
# "*word*": the half begins at the first space from the line's middle byte on.
italic()
{
    LC_ALL=C awk '{
        n = length($0); from = int(n / 2) + 1
        at = index(substr($0, from), " ")
        if (at == 0) { print; next }
        at += from - 1
        count = split(substr($0, at), word, " ")
        out = substr($0, 1, at - 1)
        for (i = 1; i <= count; i++) out = out " *" word[i] "*"
        print out
    }' "$1"
}
italic kjv.txt > kjv-italic.txt
italic kjv-changed.txt > kjv-changed-italic.txt

# The changed words of two texts as git counts them: one word a line, a paragraph's end
# an empty line.
git_counts()
{
    awk '{ for (i = 1; i <= NF; i++) print $i; print "" }' "$1" > words-old
    awk '{ for (i = 1; i <= NF; i++) print $i; print "" }' "$2" > words-new
    { git diff --no-index --minimal --numstat words-old words-new || true; } |
        awk '{ printf "%d inserted, %d deleted", $1, $2 }'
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

# The instructions of a command, every process and thread of it, by callgrind; nothing
# without valgrind.
instructions()
{
    command -v valgrind >/dev/null || return 0
    rm -rf cg && mkdir cg
    valgrind --tool=callgrind --trace-children=yes --callgrind-out-file=cg/out.%p sh -c "$1 >/dev/null" \
        >/dev/null 2>&1 || true
    cat cg/out.* | awk '/^totals:/ { sum += $2 } END { print sum }'
}

# compare <what> <our command> <their command> <their name> <our counts> <their counts>
compare()
{
    local what=$1 a=$2 b=$3 name=$4
    printf '%s: quillnest %s; git %s\n' "$what" "$5" "$6"
    [ "$5" = "$6" ] || echo "  the counts differ"
    local wallA="" cpuA="" memA="" wallB="" cpuB="" memB="" wallRatio=""
    timed "$a" >/dev/null  # warm-up: the files in the page cache
    timed "$b" >/dev/null
    for (( round = 0; round < rounds; round++ )); do
        read -r wa ca ma < <(timed "$a")
        read -r wb cb mb < <(timed "$b")
        wallA+="$wa " cpuA+="$ca " memA+="$ma " wallB+="$wb " cpuB+="$cb " memB+="$mb "
        wallRatio+="$(awk -v a="$wa" -v b="$wb" 'BEGIN { printf "%.3f", a / (b > 0 ? b : 0.001) }') "
    done
    for side in quillnest "$name"; do
        if [ "$side" = quillnest ]; then wall=$wallA cpu=$cpuA mem=$memA; else wall=$wallB cpu=$cpuB mem=$memB; fi
        printf '  %-9s wall %6.3f s (%.3f-%.3f), processor %6.3f s (%.3f-%.3f), peak %6.1f MB\n' "$side" \
            "$(median "$wall")" "$(least "$wall")" "$(most "$wall")" \
            "$(median "$cpu")" "$(least "$cpu")" "$(most "$cpu")" "$(awk -v k="$(most "$mem")" 'BEGIN { print k / 1024 }')"
    done
    # GNU time gives processor time in hundredths of a second, too coarse for a ratio of
    # each round's on the shorter text: that one is of the medians.
    printf '  quillnest-cli diff / %s: wall %.2f (%.2f-%.2f) round by round over %d rounds, processor %.2f of the medians\n' \
        "$name" "$(median "$wallRatio")" "$(least "$wallRatio")" "$(most "$wallRatio")" "$rounds" \
        "$(awk -v a="$(median "$cpuA")" -v b="$(median "$cpuB")" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 0.01) }')"
    local ia ib
    ia=$(instructions "$a") ib=$(instructions "$b")
    [ -n "$ia" ] && awk -v a="$ia" -v b="$ib" -v name="$name" 'BEGIN {
        printf "  instructions: quillnest %.0f M, %s %.0f M: %.2f (at most 1.0 is the goal)\n", a / 1e6, name, b / 1e6, a / b }'
    return 0
}

gitDiff() { echo "git diff --no-index --word-diff=plain $1 $2"; }
unzipped() { echo "unzip -p old/big.$1 $2 >/dev/null; unzip -p new/big.$1 $2"; }

echo "$(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
txtCounts=$(git_counts kjv.txt kjv-changed.txt)
compare "kjv.txt against kjv-changed.txt ($(wc -w < kjv.txt) words)" "\"$cli\" diff kjv.txt kjv-changed.txt" \
    "$(gitDiff kjv.txt kjv-changed.txt)" "git diff --word-diff" "$(quillnest_counts kjv.txt kjv-changed.txt)" "$txtCounts"
compare "kjv100k.txt against kjv100k-changed.txt ($(wc -w < kjv100k.txt) words)" \
    "\"$cli\" diff kjv100k.txt kjv100k-changed.txt" "$(gitDiff kjv100k.txt kjv100k-changed.txt)" "git diff --word-diff" \
    "$(quillnest_counts kjv100k.txt kjv100k-changed.txt)" "$(git_counts kjv100k.txt kjv100k-changed.txt)"
compare "the same as docx (git: the txt, its italic words marked)" "\"$cli\" diff old/big.docx new/big.docx" \
    "$(unzipped docx word/document.xml) >/dev/null; $(gitDiff kjv.txt kjv-changed.txt)" "git + unzip -p" \
    "$(quillnest_counts old/big.docx new/big.docx)" "$(git_counts kjv-italic.txt kjv-changed-italic.txt)"
compare "the same as odt" "\"$cli\" diff old/big.odt new/big.odt" \
    "$(unzipped odt content.xml) >/dev/null; $(gitDiff kjv.txt kjv-changed.txt)" "git + unzip -p" \
    "$(quillnest_counts old/big.odt new/big.odt)" "$txtCounts"
