#!/usr/bin/env bash
# Builds the folder packer benchmark (Release) and runs it: about 250 MB in 460 files,
# packed and unpacked by the packer, GNU tar and cp -r. Extra arguments go to the
# benchmark (--files=N, --folder=PATH, --benchmark_filter=...).
#
#   bench/folder_packer_bench.sh [build folder] [arguments...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"
if [ $# -gt 0 ] && [[ "$1" != --* ]]; then
    build="$1"
    shift
fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQN_BUILD_BENCH=ON \
    -DQN_BUILD_GUI=OFF -DQN_BUILD_TESTS=OFF >/dev/null
ninja -C "$build" -j2 folder_packer_bench
exec "$build/bench/folder_packer_bench" "$@"
