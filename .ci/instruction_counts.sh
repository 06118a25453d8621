#!/usr/bin/env bash
# The game's instruction counts against the bare window's, under callgrind:
# to the end of the first paint and per tick, held to bench/instruction_goals.
# Builds the two programs alone, optimised as a player gets them, in BUILD_DIR.
#   instruction_counts.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-counts}
# shellcheck source=tools/packages.sh
source tools/packages.sh
vipsor_install_packages "${VIPSOR_BUILD_PACKAGES[@]}" "${VIPSOR_BENCH_PACKAGES[@]}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIPSOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vipsor bare_window
python3 bench/shell/run.py "$build" --gate bench/instruction_goals
