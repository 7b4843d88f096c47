# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/run and scripts/test: installs what a fresh Debian 12 machine lacks,
# then configures and builds incrementally, so a second run neither reinstalls nor rebuilds.
set -euo pipefail

root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root_dir"

# Debian 12's qt6-charts-dev needs Qt's OpenGL CMake files without depending on their package.
# The window's translations: lupdate and lrelease (qt6-l10n-tools), and Qt's own Ukrainian for
# its menus (qt6-translations-l10n). cmake only recommends make, which --no-install-recommends
# leaves out.
packages=(qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-l10n-tools qt6-translations-l10n
          libgmp-dev libreadline-dev libgtest-dev libbenchmark-dev cmake make g++
          pkg-config xvfb xauth locales desktop-file-utils appstream python3
          python3-sympy)
# The graph's SVG export (Qt SVG).
packages+=(qt6-svg-dev)
# What the tests run beside the build, asked for by scripts/test (with_test_tools=1) and by no
# command that only builds or runs: pdflatex with amsmath (texlive-latex-base) and, for the
# Ukrainian copy, T2A fonts and babel's Ukrainian (texlive-lang-cyrillic); pgfplots for the
# graph's LaTeX copy (texlive-pictures); a session bus of the test's own, the accessibility bus
# and pyatspi for the screen reader test; Orca, with speech-dispatcher and a window manager, for
# the Orca test. Orca's desktop libraries want some session bus package: dbus-x11 is one, where
# apt would otherwise take dbus-user-session and with it systemd, 22 packages the tests never
# start.
test_packages=(texlive-latex-base texlive-lang-cyrillic texlive-pictures dbus-daemon dbus-x11
               at-spi2-core python3-pyatspi orca speech-dispatcher openbox)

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

install_missing "${packages[@]}" ${with_test_tools:+"${test_packages[@]}"}
