#!/usr/bin/env bash
# Makes the Debian package: installs what is missing, builds what the package holds and runs
# cpack. The .deb lands in build/package/ (or the folder given) and its path is printed.
# Usage: package.sh [OUTPUT-DIR]
set -euo pipefail
. "$(dirname "$0")/common.sh"
build="${BUILD_DIR:-$ROOT/build}"
out="${1:-$build/package}"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" orbex_runtime
mkdir -p "$out"; out="$(cd "$out" && pwd)"
say "packaging into $out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log" >&2; die "cpack failed"; }
deb="$(ls -t "$out"/*.deb | head -1)"
say "made $deb"
say "check it with: lintian $deb"
