#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of tarvexa's window against a bare QWidget program started the same way: the time
# from launch to the first drawn frame, and the resident memory at that moment. A bare window
# with one label is measured too, because drawing any text first starts the font system, a cost
# the bare window never pays. The programs run alternately, on the offscreen platform and on X
# (Xvfb); medians are shown, with ratios to the bare window.
# Usage: bench/window_start.sh [runs]   (default 30; builds the programs in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
programs=(bench_bare_window bench_label_window bench_tarvexa_window)

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One platform, inside whatever display the caller set up.
measure() {
    local platform=$1 runs=$2 prog t0 t1 rss
    export QT_QPA_PLATFORM=$platform
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    local -A ms=() kb=()
    for prog in "${programs[@]}"; do
        build/bin/$prog >/dev/null # warm the page cache; not counted
    done
    for ((i = 0; i < runs; i++)); do
        for prog in "${programs[@]}"; do
            t0=$EPOCHREALTIME
            read -r t1 rss < <(build/bin/$prog)
            ms[$prog]+="$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", (b - a) * 1000 }') "
            kb[$prog]+="$rss "
        done
    done
    rm -rf "$XDG_RUNTIME_DIR"
    local base_ms base_kb m k
    base_ms=$(median <<<"${ms[bench_bare_window]}")
    base_kb=$(median <<<"${kb[bench_bare_window]}")
    for prog in "${programs[@]}"; do
        m=$(median <<<"${ms[$prog]}")
        k=$(median <<<"${kb[$prog]}")
        awk -v p="$platform" -v n="${prog#bench_}" -v m="$m" -v k="$k" -v bm="$base_ms" \
            -v bk="$base_kb" -v r="$runs" 'BEGIN {
            printf "%-10s %-15s first frame %7.1f ms (x%.2f)   RSS %6.1f MiB (x%.2f)   [median of %d]\n",
                p, n, m, m / bm, k / 1024, k / bk, r }'
    done
}

if [ "${1:-}" = "--measure" ]; then
    measure "$2" "$3"
    exit
fi

runs=${1:-30}
cmake --build build --target "${programs[@]}" -j2 >/dev/null
measure offscreen "$runs"
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --measure xcb "$runs"
