#!/usr/bin/env bash
# The library's SQL console on the demo database (or the cluster given in CLUSTER), e.g.
#   echo "select decode(1,1,'a','b') from dual" | scripts/dbsql.sh --show-rewrite
set -euo pipefail
. "$(dirname "$0")/common.sh"
use_cluster "${CLUSTER:-$DEMO_CLUSTER}"
exec "${BUILD_DIR:-$ROOT/build}/tools/dbsql/dbsql" -d "dbname=orbex" "$@"
