#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of tarvexa's window against a bare QWidget program started the same way: the time
# from launch to the first drawn frame, and the resident memory at that moment. Both programs
# are measured alternately, on the offscreen platform and on X (Xvfb), and the medians shown.
# Usage: bench/window_start.sh [runs]   (default 30; builds the two programs in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C

# One platform, inside whatever display the caller set up.
measure() {
    local platform=$1 runs=$2 prog t0 t1 rss
    export QT_QPA_PLATFORM=$platform
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    local -A ms=() kb=()
    for prog in bench_bare_window bench_tarvexa_window; do
        build/bin/$prog >/dev/null # warm the page cache; not counted
    done
    for ((i = 0; i < runs; i++)); do
        for prog in bench_bare_window bench_tarvexa_window; do
            t0=$EPOCHREALTIME
            read -r t1 rss < <(build/bin/$prog)
            ms[$prog]+="$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", (b - a) * 1000 }') "
            kb[$prog]+="$rss "
        done
    done
    rm -rf "$XDG_RUNTIME_DIR"
    median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
    local bare_ms tar_ms bare_kb tar_kb
    bare_ms=$(median <<<"${ms[bench_bare_window]}")
    tar_ms=$(median <<<"${ms[bench_tarvexa_window]}")
    bare_kb=$(median <<<"${kb[bench_bare_window]}")
    tar_kb=$(median <<<"${kb[bench_tarvexa_window]}")
    awk -v p="$platform" -v bm="$bare_ms" -v tm="$tar_ms" -v bk="$bare_kb" -v tk="$tar_kb" \
        -v n="$runs" 'BEGIN {
        printf "%-10s first frame: bare %7.1f ms, tarvexa %7.1f ms (x%.2f)   ", p, bm, tm, tm / bm
        printf "RSS: bare %6.1f MiB, tarvexa %6.1f MiB (x%.2f)   [median of %d]\n", \
            bk / 1024, tk / 1024, tk / bk, n }'
}

if [ "${1:-}" = "--measure" ]; then
    measure "$2" "$3"
    exit
fi

runs=${1:-30}
cmake --build build --target bench_bare_window bench_tarvexa_window -j2 >/dev/null
measure offscreen "$runs"
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --measure xcb "$runs"
