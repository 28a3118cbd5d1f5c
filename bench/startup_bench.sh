#!/usr/bin/env bash
# Start-up of Quillnest (from start to the main window painted, without the splash
# wait) against a bare Qt window with the same kinds of widgets, without a work and with
# the largest work open (the bare window then shows the same rows and columns), and the
# main window's open-and-show of the largest work against a bare fill. Offscreen unless
# told otherwise.
#
# Both sides run interleaved, A B A B, for ROUNDS rounds (11 unless told); each figure
# is the median with the fastest and slowest round, and each ratio the median of the
# rounds' ratios. Wall time and peak memory by measure_process; instructions by
# callgrind when valgrind is installed (INSTRUCTION_ROUNDS rounds, 11 unless told; they
# hardly depend on what else the machine is doing, so they hold where load blurs wall
# time).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"
rounds=${ROUNDS:-11}
instructionRounds=${INSTRUCTION_ROUNDS:-11}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQN_BUILD_BENCH=ON -DQN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target quillnest bare_window measure_process main_window_bench

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
mkdir -p "$run/works" "$run/tmp" "$run/docs" "$run/home"
cp -r "$top/share/data" "$run/"
cp "$top/share/qnest.cfg" "$run/"
"$build/bench/main_window_bench" --write-work "$run"
work="$run/works/max.qnd"
# The configuration in the current folder is the one used, whatever the person's home holds.
mkdir -m 700 "$run/runtime"
export HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime" QUILLNEST_STARTUP_PROBE=1
quillnest="$build/src/quillnest"
bare="$build/bench/bare_window"

cd "$run"
"$build/bench/measure_process" 1 "$quillnest" "$work" >/dev/null   # warm the caches
echo "== Wall time and peak memory, $rounds interleaved rounds"
"$build/bench/measure_process" --rounds "$rounds" "bare_window=$bare" --vs "quillnest=$quillnest" \
    --vs "bare_window_empty=$bare" empty
"$build/bench/measure_process" --rounds "$rounds" "bare_window_work=$bare" work --vs "quillnest_work=$quillnest" "$work"

# The median and spread of the numbers on standard input, one a line, in millions.
spread() {
    sort -n | awk '{ v[NR] = $1 } END { printf "%.1f M (%.1f-%.1f)", v[int((NR + 1) / 2)] / 1e6, v[1] / 1e6, v[NR] / 1e6 }'
}
# The same of ratios.
ratio_spread() {
    sort -n | awk '{ v[NR] = $1 } END { printf "%.2f x (%.2f-%.2f)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

# Instructions of one start-up, all threads, dynamic linking included.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$run/callgrind.out" "$@" >/dev/null 2>"$run/callgrind.log"
    sed -n 's/.*Collected : *//p' "$run/callgrind.log"
}

# Instruction counts of pairs of commands, interleaved: "name|command..." "name|command...".
compare_instructions() {
    local anchor=$1 ours=$2 round
    : >"$run/anchor.txt"
    : >"$run/ours.txt"
    for ((round = 0; round < instructionRounds; ++round)); do
        # shellcheck disable=SC2086
        instructions ${anchor#*|} >>"$run/anchor.txt"
        # shellcheck disable=SC2086
        instructions ${ours#*|} >>"$run/ours.txt"
    done
    printf '%s: %s; %s: %s; ratio %s\n' "${anchor%%|*}" "$(spread <"$run/anchor.txt")" "${ours%%|*}" \
        "$(spread <"$run/ours.txt")" \
        "$(paste "$run/ours.txt" "$run/anchor.txt" | awk '{ print $1 / $2 }' | ratio_spread)"
}

if command -v valgrind >/dev/null; then
    echo "== Instructions of a start-up, $instructionRounds interleaved rounds (median, fewest-most)"
    compare_instructions "bare_window|$bare" "quillnest|$quillnest"
    compare_instructions "bare_window work|$bare work" "quillnest work|$quillnest $work"
    echo "== Instructions of opening and showing in the running window (3 interleaved rounds)"
    (cd "$run" && valgrind --tool=callgrind --callgrind-out-file="$run/steps.out" \
        "$build/bench/main_window_bench" --rounds 3 >/dev/null 2>&1)
    step_counts() {
        for dump in $(grep -l "Client Request: $1\$" "$run"/steps.out.*); do sed -n 's/^summary: *//p' "$dump"; done
    }
    bareMedian=$(step_counts bare | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    for step in bare open another fill; do
        printf '%s: %s, %s of the bare fill\n' "$step" "$(step_counts "$step" | spread)" \
            "$(step_counts "$step" | awk -v bare="$bareMedian" '{ print $1 / bare }' | ratio_spread)"
    done
fi
echo "== Wall time of opening and showing in the running window"
"$build/bench/main_window_bench"
