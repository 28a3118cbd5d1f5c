#!/usr/bin/env bash
# Runs the work file benchmark, built beforehand in the given folder, 15 times a case,
# interleaved so that the disk's slow moments fall on all cases alike. Prints the
# medians, then SaveWork against the plain write and fsync of the same bytes, both from
# this one run. Extra arguments go to the benchmark.
#
#   bench/work_file_bench.sh <build folder> [arguments...]
set -euo pipefail
build=$1
shift
"$build/bench/work_file_bench" --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_color=false "$@" |
    awk '/_median/ { print; wall[$1] = $2; cpu[$1] = $4 }
         END {
             save = "BM_SaveWork_median"; plain = "BM_PlainWriteSynced_median"
             if (save in wall && plain in wall)
                 printf "SaveWork / plain write+fsync: wall %.2f, CPU %.2f\n", wall[save] / wall[plain], cpu[save] / cpu[plain]
         }'
