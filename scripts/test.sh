#!/usr/bin/env bash
# Installs what is missing, builds and runs every test under CTest. The tests start their
# own private server (build/pgtest) and stop it at the end.
set -euo pipefail
. "$(dirname "$0")/common.sh"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh"
build="${BUILD_DIR:-$ROOT/build}"
say "running the tests"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure --timeout 300 "$@"
