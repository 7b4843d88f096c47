#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds this tree's bench_exact_roots against the solver of another revision, for
#     build/bin/bench_exact_roots --figures --baseline PATH
# which sets that revision's figures beside this build's, measured in the same run:
#     bench/exact_roots_baseline.sh 37c2274 [DIRECTORY]
# The revision's sources are unpacked into DIRECTORY (default build-baseline-REVISION in the
# tree), and the path of the program built is printed.
set -eu
revision=${1:?usage: bench/exact_roots_baseline.sh REVISION [DIRECTORY]}
top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
directory=${2:-$top/build-baseline-$revision}
rm -rf "$directory/src"
mkdir -p "$directory/src"
git -C "$top" archive "$revision" | tar -x -C "$directory/src"
cp "$top/bench/bench_exact_roots.cpp" "$directory/src/bench/bench_exact_roots.cpp"
launcher=
if command -v ccache >/dev/null; then
    launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
cmake -S "$directory/src" -B "$directory/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVEXA_BUILD_WINDOW=OFF -DBUILD_TESTING=OFF $launcher >/dev/null
cmake --build "$directory/build" --target bench_exact_roots -j2 >/dev/null
echo "$directory/build/bin/bench_exact_roots"
