#!/usr/bin/env bash
# The test run's private cluster: `start DIR` starts it (fast settings) and builds the
# template database `orbex` that every test clones; `stop DIR` stops it.
set -euo pipefail
. "$(dirname "$0")/common.sh"
cmd="${1:-}"; dir="${2:-}"
[ -n "$cmd" ] && [ -n "$dir" ] || die "usage: test-cluster.sh start|stop DIR"
case "$cmd" in
  start)
    "$ROOT/scripts/pg-start.sh" "$dir" --fast
    use_cluster "$(cd "$dir" && pwd)"
    "$ROOT/database/build.sh" --dbname orbex
    # The template must have no open sessions while tests clone it.
    psql -X -q -d postgres -c "select pg_terminate_backend(pid) from pg_stat_activity where datname = 'orbex' and pid <> pg_backend_pid()" >/dev/null
    # Clones left behind by an interrupted run.
    for d in $(psql -X -At -d postgres -c "select datname from pg_database where datname like 'orbex\_t\_%'"); do
      psql -X -q -d postgres -c "DROP DATABASE \"$d\" WITH (FORCE)"
    done
    ;;
  stop) "$ROOT/scripts/pg-stop.sh" "$dir" ;;
  *) die "unknown command $cmd" ;;
esac
