#!/usr/bin/env bash
# Start-up of Quillnest (from start to the main window painted, without the splash
# wait) against a bare Qt window with the same kinds of widgets and an empty one, and the
# main window's open-and-show of the largest work against a bare fill. Offscreen unless
# told otherwise. Wall time and peak memory by measure_process; instructions by callgrind
# when valgrind is installed (they do not depend on what else the machine is doing).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQN_BUILD_BENCH=ON -DQN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target quillnest bare_window measure_process main_window_bench

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
mkdir -p "$run/works" "$run/tmp" "$run/docs"
cp -r "$top/share/data" "$run/"
cp "$top/share/qnest.cfg" "$run/"

cd "$run"
QUILLNEST_STARTUP_PROBE=1 "$build/bench/measure_process" 1 "$build/src/quillnest" >/dev/null   # warm the caches
QUILLNEST_STARTUP_PROBE=1 "$build/bench/measure_process" 21 "$build/src/quillnest"
"$build/bench/measure_process" 21 "$build/bench/bare_window"
"$build/bench/measure_process" 21 "$build/bench/bare_window" empty

# Instructions of one start-up, all threads, dynamic linking included.
instructions() {
    local name=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$run/callgrind.out" "$@" >/dev/null 2>"$run/callgrind.log"
    printf '%s: %s instructions\n' "$name" "$(sed -n 's/.*Collected : *//p' "$run/callgrind.log")"
}
if command -v valgrind >/dev/null; then
    QUILLNEST_STARTUP_PROBE=1 instructions quillnest "$build/src/quillnest"
    instructions "bare_window" "$build/bench/bare_window"
    instructions "bare_window empty" "$build/bench/bare_window" empty
fi
"$build/bench/main_window_bench"
