#!/usr/bin/env bash
# Times the Timeline window showing 255 chapters of 100 scenes, every one with a story
# time (made up: a work holds at most 255 scenes): its labels, conflicts and flashbacks,
# its drawing and lists filled, shown and painted, offscreen, in one process. Prints the
# medians; the goal is at most 50 ms.
#
#   bench/timeline_bench.sh <bench build folder> [rounds]
set -euo pipefail
build=$1
rounds=${2:-9}
bench="$build/bench/timeline_bench"
[ -x "$bench" ] || { echo "timeline_bench: $bench is not built" >&2; exit 1; }
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$bench" time "$rounds"
