#!/usr/bin/env bash
# Times "quillnest-cli diff" of two 100,000-word texts that differ in 1 % of their words
# against "git diff --no-index --word-diff=plain" of the same two files, in one run:
# every round runs each once, so that the machine's slow moments fall on both alike.
# Prints each one's median wall time, their ratio, and each one's peak memory.
#
#   bench/word_diff_bench.sh <bench build folder> [rounds]
#
# The build folder is a Release build with -DQN_BUILD_BENCH=ON (quillnest-cli and
# measure_process built). Both write their whole word diff, to /dev/null.
set -euo pipefail
build=$1
rounds=${2:-9}
cli="$build/src/cli/quillnest-cli"
measure="$build/bench/measure_process"
for tool in "$cli" "$measure"; do
    [ -x "$tool" ] || { echo "word_diff_bench: $tool is not built" >&2; exit 1; }
done
command -v git >/dev/null || { echo "word_diff_bench: needs git" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Paragraphs of 120 words drawn from a small vocabulary; the new text replaces about one
# word in a hundred.
awk -v seed=20261213 -v words=100000 'BEGIN {
    n = split("the of and a to in was he it that his with had as for her at by on not be but " \
              "from which she this all were have my one when there so an no said their what if " \
              "would into they more very time been could him about did upon only some them out", vocab, " ")
    srand(seed)
    for (i = 1; i <= words; i++) {
        w = vocab[int(rand() * n) + 1]
        end = (i % 120 == 0) ? "\n" : " "
        printf "%s%s", w, end > "old.txt"
        if (rand() < 0.01) w = "changed" i
        printf "%s%s", w, end > "new.txt"
    }
    printf "\n" > "old.txt"; printf "\n" > "new.txt"
}'
printf 'old.txt %d words, new.txt %d words; ' "$(wc -w < old.txt)" "$(wc -w < new.txt)"
"$cli" diff old.txt new.txt --stat || true

declare -A cases=(
    [quillnest]="\"$cli\" diff old.txt new.txt"
    [git]="git diff --no-index --word-diff=plain old.txt new.txt"
)
order=(quillnest git)
declare -A times=()
for (( round = 0; round < rounds; round++ )); do
    for name in "${order[@]}"; do
        start=$(date +%s%N)
        bash -c "${cases[$name]} >/dev/null" || [ $? -eq 1 ]
        times[$name]+="$(( ($(date +%s%N) - start) / 1000000 )) "
    done
done
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for name in "${order[@]}"; do
    printf '%-10s median %5d ms of %d rounds\n' "$name" "$(median "${times[$name]}")" "$rounds"
done
awk -v a="$(median "${times[quillnest]}")" -v b="$(median "${times[git]}")" \
    'BEGIN { printf "quillnest-cli diff / git diff --word-diff: %.2f (at most 1.0 is the goal)\n", a / b }'
"$measure" --status-at-most 1 3 sh -c 'exec "$0" "$@" >/dev/null' "$cli" diff old.txt new.txt
"$measure" --status-at-most 1 3 sh -c 'exec "$0" "$@" >/dev/null' git diff --no-index --word-diff=plain old.txt new.txt
