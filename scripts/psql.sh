#!/usr/bin/env bash
# psql on the demo database (or the cluster given in CLUSTER), e.g. scripts/psql.sh -U compras
set -euo pipefail
. "$(dirname "$0")/common.sh"
use_cluster "${CLUSTER:-$DEMO_CLUSTER}"
exec psql -d orbex "$@"
