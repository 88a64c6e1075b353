#!/usr/bin/env bash
# Builds and runs every benchmark against the test cluster (started and stopped here).
# Extra arguments go to each benchmark (e.g. --benchmark_filter=...).
set -euo pipefail
. "$(dirname "$0")/common.sh"
build="${BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/build.sh"
"$ROOT/scripts/test-cluster.sh" start "$build/pgtest"
trap '"$ROOT/scripts/test-cluster.sh" stop "$build/pgtest"' EXIT
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  say "running $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b" "$@"
done
