# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/run and scripts/test: installs what a fresh Debian 12 machine lacks,
# then configures and builds incrementally, so a second run neither reinstalls nor rebuilds.
set -euo pipefail

root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root_dir"

# Debian 12's qt6-charts-dev needs Qt's OpenGL CMake files without depending on their package.
# The window's translations: lupdate and lrelease (qt6-l10n-tools), and Qt's own Ukrainian for
# its menus (qt6-translations-l10n).
packages=(qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-l10n-tools qt6-translations-l10n
          libgmp-dev libreadline-dev libgtest-dev libbenchmark-dev cmake g++
          pkg-config xvfb xauth locales desktop-file-utils appstream python3
          python3-sympy)
# The graph's SVG export (Qt SVG); pdflatex and pgfplots, which typeset its LaTeX copy in the tests.
packages+=(qt6-svg-dev texlive-latex-base texlive-pictures)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# Configuring again each time is cheap, and it is how a changed preset or a conformance folder
# that appeared since reaches a build that exists.
build_preset() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)"
}

install_missing "${packages[@]}"
