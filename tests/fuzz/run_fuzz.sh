#!/usr/bin/env bash
# Builds the map reader's fuzz target with clang and runs it for SECONDS.
# Exits non-zero when libFuzzer finds a crash or a cell that breaks the rule.
# usage: run_fuzz.sh SECONDS [BUILD_DIR]
set -euo pipefail
seconds=${1:?usage: run_fuzz.sh SECONDS [BUILD_DIR]}
here=$(cd "$(dirname "$0")" && pwd)
build=${2:-${TMPDIR:-/tmp}/vipsor-fuzz-build}
cxx=${CXX:-$(command -v clang++ || command -v clang++-14 || true)}
if [ -z "$cxx" ]; then
  echo "run_fuzz.sh: clang++ not found" >&2
  exit 2
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build"

# The target writes each input to a file; memory-backed files make it some
# fifteen times faster.
scratch=${TMPDIR:-/tmp}
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi

# New inputs go to a corpus of the build; the committed seeds stay as they are.
mkdir -p "$build/corpus"
TMPDIR=$scratch "$build/track_map_fuzz" -max_total_time="$seconds" -max_len=256 -dict="$here/map.dict" \
  -print_final_stats=1 -artifact_prefix="$build/" "$build/corpus" "$here/seeds"
