#!/usr/bin/env bash
# Configures and builds the project into build/ (or $BUILD_DIR).
set -euo pipefail
. "$(dirname "$0")/common.sh"
build="${BUILD_DIR:-$ROOT/build}"
say "configuring $build"
cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null \
  || die "cmake configuration failed"
say "building with $(nproc) jobs"
cmake --build "$build" -j "$(nproc)" || die "build failed"
