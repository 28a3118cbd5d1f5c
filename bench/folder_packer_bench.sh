#!/usr/bin/env bash
# Builds the folder packer benchmark (Release) and runs it: unpacking and packing 2,500
# files of 100 KiB and 460 files of 100 KiB to 1 MiB, by the packer against cp -r and GNU
# tar, each followed by a sync, both sides in turns for at least 11 rounds (see
# folder_packer_bench.cpp). Then, as the machine's load does not change them, the system
# calls of one unpack of the small files against cp -r's, by strace -c when strace is
# installed. Extra arguments go to the benchmark (--rounds=N, --shape=small|large|both,
# --folder=PATH).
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
ninja -C "$build" -j2 folder_packer_bench quillnest-cli
"$build/bench/folder_packer_bench" "$@"

command -v strace >/dev/null || exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/source"
for (( i = 0; i < 2500; i++ )); do head -c 102400 /dev/urandom > "$work/source/snap$i.odt"; done
"$build/src/cli/quillnest-cli" pack "$work/source/" "$work/work.bck"
# The calls less those that failed, from strace -c's total line (its errors column is
# empty when none failed).
calls() { awk '$NF == "total" { print NF == 6 ? $4 - $5 : $4 }' "$1"; }
sync
strace -f -c -o "$work/packer" "$build/bench/folder_packer_bench" --unpack-once "$work/work.bck" "$work/packer-out"
sync
strace -f -c -o "$work/cp" cp -r "$work/source" "$work/cp-out"
printf 'system calls for 2,500 files: packer unpack %d, cp -r %d (without the calls that failed)\n' \
    "$(calls "$work/packer")" "$(calls "$work/cp")"
