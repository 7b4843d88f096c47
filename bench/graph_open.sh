#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The first Ctrl+G of a fresh tarvexa window, after it has shown its first frame and stood idle
# for a moment: the time to the graph window's first drawn frame, in milliseconds and in frames
# at 60 Hz, how long the Ctrl+G key press itself held the event loop, and the time to the last
# frame the graph drew while it settled (300 ms). Each run is a new process; medians are shown,
# on the offscreen platform and on X (Xvfb).
# Usage: bench/graph_open.sh [runs] [idle-ms]   (default 15 runs, 500 ms; builds in build/)
#        BIN=/other/bin bench/graph_open.sh ...   times the programs in another directory
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
bin=${BIN:-build/bin}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() {
    local platform=$1 runs=$2 idle=$3 frame=() key=() last=() f n k l
    export QT_QPA_PLATFORM=$platform
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    "$bin/bench_graph_open" "$idle" >/dev/null 2>&1 # warm the page cache; not counted
    for ((i = 0; i < runs; i++)); do
        # Qt's notes that the platform cannot raise a window or pass size hints are left out.
        read -r f n k l < <("$bin/bench_graph_open" "$idle" 2> >(grep -v 'does not support' >&2))
        frame+=("$f")
        key+=("$k")
        last+=("$l")
    done
    rm -rf "$XDG_RUNTIME_DIR"
    f=$(printf '%s\n' "${frame[@]}" | median)
    k=$(printf '%s\n' "${key[@]}" | median)
    l=$(printf '%s\n' "${last[@]}" | median)
    awk -v p="$platform" -v f="$f" -v k="$k" -v l="$l" -v r="$runs" 'BEGIN {
        printf "%-9s Ctrl+G to first frame %6.1f ms = %4.1f frames at 60 Hz   key press %6.1f ms   last frame %6.1f ms   [median of %d]\n",
            p, f, f / (1000 / 60), k, l, r }'
}

if [ "${1:-}" = "--measure" ]; then
    measure "$2" "$3" "$4"
    exit
fi

runs=${1:-15}
idle=${2:-500}
if [ -z "${BIN:-}" ]; then
    cmake --build build --target bench_graph_open -j2 >/dev/null
fi
measure offscreen "$runs" "$idle"
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --measure xcb "$runs" "$idle"
