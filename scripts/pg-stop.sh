#!/usr/bin/env bash
# Stops a private cluster started by pg-start.sh. Usage: pg-stop.sh [cluster-dir]
set -euo pipefail
. "$(dirname "$0")/common.sh"
dir="${1:-$DEMO_CLUSTER}"
[ -f "$dir/data/PG_VERSION" ] || { say "no cluster in $dir"; exit 0; }
if as_postgres "$PG_BIN/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
  say "stopping server ($dir)"
  as_postgres "$PG_BIN/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || die "server did not stop"
else
  say "server not running ($dir)"
fi
