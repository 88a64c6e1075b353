#!/usr/bin/env bash
# Configures and builds the project into build/ (or $BUILD_DIR).
# Usage: build.sh [TARGET...]   (no target: everything, the tests included)
set -euo pipefail
. "$(dirname "$0")/common.sh"
build="${BUILD_DIR:-$ROOT/build}"
say "configuring $build"
cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null \
  || die "cmake configuration failed"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
say "building ${*:-everything} with $(nproc) jobs"
cmake --build "$build" -j "$(nproc)" "${targets[@]}" || die "build failed"
